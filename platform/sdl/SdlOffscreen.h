#pragma once
// Pictures of frames without a display: an SDL software renderer over a 32-bit RGBA surface, the
// logical 1080 x 1920 by default, with an SdlRenderer on it. Needs neither SDL's video subsystem
// nor a window, so it works on a machine with no screen; texts need only SDL2_ttf.

#include "base/Texture.h"
#include "engine/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SdlOffscreen {
public:
    SdlOffscreen(int width = 1080, int height = 1920);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    // False when SDL could not make the surface or its renderer (error() says why).
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // Draws the frame over whatever the picture held.
    void draw(const engine::DrawList& frame);
    // Fills the picture with one colour.
    void fill(engine::Rgba8 colour);
    SdlRenderer* renderer() { return renderer_.get(); }

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixel (x, y) from the top-left corner, as in the PNG; transparent black outside.
    engine::Rgba8 pixel(int x, int y) const;
    // Every pixel, rows from the top, each left to right.
    std::vector<engine::Rgba8> pixels() const;
    // Turns every pixel to its grey (the luma of its colour, Rec. 601), as an eye without colour sees it.
    void makeGrey();
    // Writes the picture as a PNG; false with error() set when it cannot.
    bool savePng(const std::filesystem::path& file);

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::string error_;
};

} // namespace platform
