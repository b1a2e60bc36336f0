#pragma once
// Draws an ad network's overlay (AdOverlay) over a frame, the way a phone shows its ads: the
// banner as a white strip with an "Ad" badge, a made-up advertiser's icon, name and line and an
// install button; an interstitial and a rewarded video over the whole picture with a round close
// control (an X) in the top-right corner; the video with a countdown to its reward and a bar of
// how much has played. The advertisers are invented for the desktop's simulated network.

#include "platform/AdOverlay.h"

#include <SDL.h>

#include <string>

namespace engine {
class ScreenMapping;
}

namespace platform {

class SdlTextCache;

class SdlAdPainter {
public:
    SdlAdPainter(SDL_Renderer* renderer, SdlTextCache& texts) : renderer_(renderer), texts_(texts) {}

    // Into the renderer's current target, the logical picture placed by the mapping.
    void draw(const engine::ScreenMapping& mapping, const AdOverlay& overlay);

private:
    enum class Align { Left, Centre };
    using Box = AdOverlay::Box;

    void banner(const Box& strip);
    void interstitial();
    void video(const AdOverlay& overlay);
    void closeControl(const Box& area, SDL_Color disc, SDL_Color cross);
    void badge(float x, float y, float height);

    // Drawing in logical pixels.
    void fill(const Box& box, SDL_Color colour);
    void gradient(const Box& box, SDL_Color top, SDL_Color bottom);
    void rounded(const Box& box, float radius, SDL_Color colour);
    void circle(float cx, float cy, float radius, SDL_Color colour);
    void stroke(float x0, float y0, float x1, float y1, float thickness, SDL_Color colour);
    // The text's line centred on y, starting at x (Left) or centred on it; wrapped when wrap > 0.
    void text(const std::string& s, float x, float y, float size, SDL_Color colour, Align align,
              float wrap = 0);

    SDL_FPoint at(float x, float y) const;

    SDL_Renderer* renderer_;
    SdlTextCache& texts_;
    const engine::ScreenMapping* mapping_ = nullptr;
};

} // namespace platform
