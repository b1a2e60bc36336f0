#pragma once
// Draws over a frame in the game's logical pixels (1080 x 1920, y down), placed in the window by
// the frame's mapping: rectangles, gradients, rounded boxes, circles, strokes and a line of text.
// What the ad network's overlay and the paused veil are drawn with.

#include "platform/AdOverlay.h"

#include <SDL.h>

#include <string>

namespace engine {
class ScreenMapping;
}

namespace platform {

class SdlTextCache;

class SdlOverlayPen {
public:
    using Box = AdOverlay::Box; // a box of the logical picture
    enum class Align { Left, Centre };

    SdlOverlayPen(SDL_Renderer* renderer, SdlTextCache& texts) : renderer_(renderer), texts_(texts) {}

    // Into the renderer's current target, the logical picture placed by the mapping, which must
    // outlive the drawing.
    void begin(const engine::ScreenMapping& mapping) { mapping_ = &mapping; }

    void fill(const Box& box, SDL_Color colour);
    void gradient(const Box& box, SDL_Color top, SDL_Color bottom);
    void rounded(const Box& box, float radius, SDL_Color colour);
    void circle(float cx, float cy, float radius, SDL_Color colour);
    void stroke(float x0, float y0, float x1, float y1, float thickness, SDL_Color colour);
    // The text's line centred on y, starting at x (Left) or centred on it; wrapped when wrap > 0.
    void text(const std::string& s, float x, float y, float size, SDL_Color colour, Align align,
              float wrap = 0);

private:
    SDL_FPoint at(float x, float y) const;

    SDL_Renderer* renderer_;
    SdlTextCache& texts_;
    const engine::ScreenMapping* mapping_ = nullptr;
};

} // namespace platform
