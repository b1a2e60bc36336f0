#include "platform/http/PictureDecoder.h"

#include "platform/http/ImageLibrary.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

// SDL surfaces run top to bottom; textures bottom to top.
std::shared_ptr<engine::Texture> textureFrom(const SDL_Surface* rgba) {
    const int w = rgba->w, h = rgba->h;
    std::vector<engine::Rgba8> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    static_assert(sizeof(engine::Rgba8) == 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) +
                          static_cast<std::ptrdiff_t>(h - 1 - y) * rgba->pitch;
        std::memcpy(static_cast<void*>(pixels.data() + static_cast<std::size_t>(y) * w), row,
                    static_cast<std::size_t>(w) * 4);
    }
    return std::make_shared<engine::Texture>(w, h, std::move(pixels));
}

} // namespace

std::shared_ptr<engine::Texture> PictureDecoder::decode(std::span<const unsigned char> bytes,
                                                        const PictureCheck& header, const DecodeLimits&,
                                                        std::string& fault) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        fault = "the picture's file is too large to decode";
        return nullptr;
    }
    const ImageLibrary* image = ImageLibrary::load(fault);
    if (!image) return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in) {
        fault = std::string("cannot read the picture (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Only the decoder of the format its first bytes named, never one SDL_image guesses.
    const char* type = header.format == PictureCheck::Format::Png ? "PNG" : "JPG";
    SDL_Surface* decoded = image->LoadTyped_RW(in, 1, type);
    if (!decoded) {
        fault = std::string("cannot decode the picture (") + IMG_GetError() + ")";
        return nullptr;
    }
    if (decoded->w != header.width || decoded->h != header.height) {
        fault = "the picture decodes to " + std::to_string(decoded->w) + " x " + std::to_string(decoded->h) +
                " pixels, not the " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                " of its header";
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        fault = std::string("cannot convert the picture (") + SDL_GetError() + ")";
        return nullptr;
    }
    auto texture = textureFrom(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

void PictureDecoder::endThread() {
    SDL_TLSCleanup();
}

} // namespace platform
