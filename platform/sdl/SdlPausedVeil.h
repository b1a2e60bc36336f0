#pragma once
// What the window shows while it has no focus and the game stands still: the held picture under a
// dark veil, a pause sign and "Paused" in its middle, so a player coming back sees why nothing
// moves and that nothing was lost.

#include "platform/sdl/SdlOverlayPen.h"

#include <SDL.h>

namespace platform {

class SdlPausedVeil {
public:
    SdlPausedVeil(SDL_Renderer* renderer, SdlTextCache& texts) : pen_(renderer, texts) {}

    // Into the renderer's current target, over the logical picture placed by the mapping.
    void draw(const engine::ScreenMapping& mapping);

private:
    SdlOverlayPen pen_;
};

} // namespace platform
