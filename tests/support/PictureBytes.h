#pragma once
// Pictures as the bytes of their files, made in memory for tests that download or check them.

#include "base/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdio> // before jpeglib.h, which uses FILE and size_t

#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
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

// A PNG of any colour type, depth and interlacing, written by libpng. `row` gives row y's bytes
// as the file holds them (packed samples, 16-bit ones big-endian), top row first.
struct PngShape {
    int width = 1, height = 1;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    std::function<void(int y, std::vector<std::uint8_t>& row)> row;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> paletteAlpha;  // tRNS of a palette picture
    std::optional<png_color_16> transparent; // tRNS of a grey or RGB picture
    int compression = 6;
};

inline std::string pngBytes(const PngShape& shape) {
    std::string file;
    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp, png_const_charp) { std::abort(); },
        [](png_structp, png_const_charp) {});
    png_infop info = png_create_info_struct(png);
    if (!png || !info) std::abort();
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, std::size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
        },
        [](png_structp) {});
    png_set_compression_level(png, shape.compression);
    png_set_IHDR(png, info, static_cast<png_uint_32>(shape.width), static_cast<png_uint_32>(shape.height),
                 shape.bitDepth, shape.colorType, shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!shape.palette.empty())
        png_set_PLTE(png, info, shape.palette.data(), static_cast<int>(shape.palette.size()));
    if (!shape.paletteAlpha.empty())
        png_set_tRNS(png, info, shape.paletteAlpha.data(), static_cast<int>(shape.paletteAlpha.size()),
                     nullptr);
    if (shape.transparent) {
        png_color_16 colour = *shape.transparent;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    std::vector<std::uint8_t> row(png_get_rowbytes(png, info));
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < shape.height; ++y) {
            shape.row(y, row);
            png_write_row(png, row.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// An 8-bit RGBA PNG of the given pixels, top row first.
inline std::string rgbaPng(int w, int h, const std::vector<engine::Rgba8>& topDown, bool interlaced = false) {
    PngShape shape;
    shape.width = w, shape.height = h, shape.interlaced = interlaced;
    shape.row = [&](int y, std::vector<std::uint8_t>& row) {
        for (int x = 0; x < w; ++x) {
            const engine::Rgba8 p = topDown[static_cast<std::size_t>(y * w + x)];
            row[static_cast<std::size_t>(x) * 4 + 0] = p.r, row[static_cast<std::size_t>(x) * 4 + 1] = p.g;
            row[static_cast<std::size_t>(x) * 4 + 2] = p.b, row[static_cast<std::size_t>(x) * 4 + 3] = p.a;
        }
    };
    return pngBytes(shape);
}

// A JPEG written by libjpeg: grey (1 component), RGB (3) or CMYK (4), baseline, progressive in the
// library's own way, or on a scan script of one's own. `row` gives row y's samples, top row first.
struct JpegShape {
    int width = 1, height = 1;
    int components = 3;
    int quality = 90;
    bool progressive = false;
    unsigned int restartInterval = 0;  // MCUs between restart markers; 0 for none
    std::vector<jpeg_scan_info> scans; // a script of one's own, if any
    std::function<void(int y, std::vector<std::uint8_t>& row)> row;
};

inline std::string jpegBytes(const JpegShape& shape) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr) { std::abort(); };
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(shape.width);
    c.image_height = static_cast<JDIMENSION>(shape.height);
    c.input_components = shape.components;
    c.in_color_space = shape.components == 1 ? JCS_GRAYSCALE : shape.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, shape.quality, TRUE);
    if (shape.progressive) jpeg_simple_progression(&c);
    c.restart_interval = shape.restartInterval;
    if (!shape.scans.empty()) {
        c.scan_info = shape.scans.data();
        c.num_scans = static_cast<int>(shape.scans.size());
    }
    jpeg_start_compress(&c, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(shape.width) *
                                  static_cast<std::size_t>(shape.components));
    while (c.next_scanline < c.image_height) {
        shape.row(static_cast<int>(c.next_scanline), row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string file(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return file;
}

// A grey progressive script of 1 + 63 x (refinements + 1) scans: the DC scan, then each AC
// coefficient alone, its top bits first and then one bit a scan. (libjpeg takes up to 10
// refinements.)
inline std::vector<jpeg_scan_info> manyScanScript(int refinements) {
    std::vector<jpeg_scan_info> scans;
    scans.push_back({1, {0}, 0, 0, 0, 0});
    for (int k = 1; k <= 63; ++k) {
        scans.push_back({1, {0}, k, k, 0, refinements});
        for (int bit = refinements; bit > 0; --bit)
            scans.push_back({1, {0}, k, k, bit, bit - 1});
    }
    return scans;
}

// A JPEG whose segments, walked as the JPEG standard lays them out, hold a 16 x 16 frame, while
// libjpeg, which skips the bytes after an FF 00 pair in search of the next marker, finds a
// 65500 x 65500 frame there first, and takes the small frame for the data of an APP1 segment.
inline std::string jpegWithHiddenFrame() {
    const auto frame = [](std::uint32_t side) {
        std::string f("\xff\xc0", 2);
        putBe(f, 17, 2);
        f += '\x08';
        putBe(f, side, 2);
        putBe(f, side, 2);
        return f + std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    };
    std::string b("\xff\xd8", 2);
    b += std::string("\xff\xe0", 2);
    putBe(b, 16, 2);
    b += std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14);
    const std::string hidden = frame(65500), decoy = frame(16);
    // A walk of the segments reads 00 as a marker and its next two bytes as the length of a
    // segment that runs over the hidden frame and the APP1 header up to the small frame.
    b += std::string("\xff\x00", 2);
    putBe(b, static_cast<std::uint32_t>(2 + hidden.size() + 4), 2);
    b += hidden;
    b += std::string("\xff\xe1", 2);
    putBe(b, static_cast<std::uint32_t>(2 + decoy.size()), 2);
    b += decoy;
    b += std::string("\xff\xdb", 2); // a quantisation table of ones
    putBe(b, 67, 2);
    b += '\x00';
    b += std::string(64, '\x01');
    b += std::string("\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00", 14);
    b += std::string(6, '\x00');
    return b + std::string("\xff\xd9", 2);
}

} // namespace test
