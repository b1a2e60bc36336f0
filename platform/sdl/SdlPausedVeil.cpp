#include "platform/sdl/SdlPausedVeil.h"

#include "engine/ScreenMapping.h"

namespace platform {

void SdlPausedVeil::draw(const engine::ScreenMapping& mapping) {
    constexpr float w = AdOverlay::pictureWidth, h = AdOverlay::pictureHeight;
    constexpr SDL_Color white{255, 255, 255, 255};
    pen_.begin(mapping);
    pen_.fill({0, 0, w, h}, {12, 16, 30, 150});
    // A card with the two bars of a pause over the word, dark enough to read on any colour.
    pen_.rounded({w / 2 - 260, 700, 520, 420}, 64, {22, 27, 45, 225});
    pen_.rounded({w / 2 - 62, 770, 44, 150}, 14, white);
    pen_.rounded({w / 2 + 18, 770, 44, 150}, 14, white);
    pen_.text("Paused", w / 2, 1020, 92, white, SdlOverlayPen::Align::Centre);
}

} // namespace platform
