#pragma once
// Pictures as the bytes of their files, made in memory for tests that download or check them.

#include "base/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace test {

enum class PictureFile { Png, Jpeg };

// Rows given top to bottom, as the picture is seen and stored.
inline std::string pictureBytes(PictureFile kind, int w, int h, const std::vector<engine::Rgba8>& topDown) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) std::abort();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Rgba8 p = topDown[static_cast<std::size_t>(y * w + x)];
            auto* dst = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            dst[0] = p.r, dst[1] = p.g, dst[2] = p.b, dst[3] = p.a;
        }
    std::string file(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 8 + 4096, '\0');
    SDL_RWops* out = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    const int saved = kind == PictureFile::Png ? IMG_SavePNG_RW(s, out, 0) : IMG_SaveJPG_RW(s, out, 0, 95);
    const Sint64 length = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    if (saved != 0 || length <= 0) std::abort();
    file.resize(static_cast<std::size_t>(length));
    return file;
}

inline void putBe(std::string& b, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A PNG chunk's CRC, over its type and data.
inline std::uint32_t pngCrc(const std::string& typeAndData) {
    std::uint32_t c = 0xffffffffu;
    for (const char ch : typeAndData) {
        c ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// A PNG signature and an IHDR header announcing w x h pixels of 8-bit RGBA, and no pixels.
inline std::string pngHeaderOnly(std::uint32_t w, std::uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    putBe(b, 13, 4);
    b += "IHDR";
    putBe(b, w, 4);
    putBe(b, h, 4);
    b += std::string("\x08\x06\x00\x00\x00", 5);
    putBe(b, pngCrc(b.substr(12)), 4);
    return b;
}

// SOI, a JFIF APP0 segment, then a frame header of the given marker (0xC0 baseline, 0xC2
// progressive) announcing w x h pixels, and no pixels.
inline std::string jpegHeaderOnly(std::uint32_t w, std::uint32_t h, unsigned char frame = 0xc0) {
    std::string b("\xff\xd8", 2);
    b += std::string("\xff\xe0", 2);
    putBe(b, 16, 2);
    b += std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14);
    b += '\xff';
    b += static_cast<char>(frame);
    putBe(b, 17, 2);
    b += '\x08';
    putBe(b, h, 2);
    putBe(b, w, 2);
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return b;
}

} // namespace test
