/*
 * Draws frames into a surface in memory and reads them back as pixels or a PNG. The constructor
 * makes the surface, the SDL renderer and the SdlRenderer in turn, each on the one before; when
 * SDL fails at a step, error_ holds the reason and renderer_ stays null. SDL may hold drawing
 * commands back, so the methods that touch the surface's memory flush the renderer first.
 */
#include "platform/sdl/SdlOffscreen.h"

#include <png.h>

#include <cstring>

namespace platform {

SdlOffscreen::SdlOffscreen(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        error_ = std::string("cannot make a picture: ") + SDL_GetError();
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        error_ = std::string("cannot draw into a picture: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
}

SdlOffscreen::~SdlOffscreen() {
    renderer_.reset(); // its textures belong to the SDL renderer
    // Goes before the surface it draws into.
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlOffscreen::draw(const engine::DrawList& frame) {
    if (renderer_) renderer_->drawList(frame);
}

// Leaves the SDL renderer without a clip rectangle and in blend mode, whatever was set before.
void SdlOffscreen::fill(engine::Rgba8 colour) {
    if (!sdl_) return;
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RenderFlush(sdl_);
}

engine::Rgba8 SdlOffscreen::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    SDL_RenderFlush(sdl_);
    engine::Rgba8 p;
    // Rows lie pitch bytes apart, which may be more than the width times 4. With a pitch of 4320,
    // pixel (10, 2) starts at byte 2 * 4320 + 10 * 4 = 8680.
    const auto* row = static_cast<const unsigned char*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    return p;
}

std::vector<engine::Rgba8> SdlOffscreen::pixels() const {
    std::vector<engine::Rgba8> out;
    if (!surface_) return out;
    SDL_RenderFlush(sdl_);
    out.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // Copied row by row, so that any padding at a row's end stays out of the packed result.
    for (int y = 0; y < height_; ++y)
        std::memcpy(
            static_cast<void*>(out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)),
            static_cast<const unsigned char*>(surface_->pixels) +
                static_cast<std::ptrdiff_t>(y) * surface_->pitch,
            static_cast<std::size_t>(width_) * 4);
    return out;
}

void SdlOffscreen::makeGrey() {
    if (!surface_) return;
    SDL_RenderFlush(sdl_);
    for (int y = 0; y < height_; ++y) {
        auto* row =
            static_cast<unsigned char*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
        for (int x = 0; x < width_; ++x) {
            engine::Rgba8 p;
            std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            // The weights add up to 1000 and the 500 rounds to the nearest: white gives 255500 /
            // 1000 = 255, pure red 76745 / 1000 = 76. Alpha is left as it was.
            const auto grey = static_cast<std::uint8_t>((299 * p.r + 587 * p.g + 114 * p.b + 500) / 1000);
            p.r = p.g = p.b = grey;
            std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &p, 4);
        }
    }
}

bool SdlOffscreen::savePng(const std::filesystem::path& file) {
    if (!surface_) return false;
    SDL_RenderFlush(sdl_);
    // libpng wants the struct zeroed and its version set before the call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface_->w);
    image.height = static_cast<png_uint_32>(surface_->h);
    image.format = PNG_FORMAT_RGBA; // the surface's own byte order
    if (!png_image_write_to_file(&image, file.c_str(), 0, surface_->pixels, surface_->pitch, nullptr)) {
        error_ = "cannot write " + file.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace platform
