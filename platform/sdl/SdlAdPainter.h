#pragma once
// Draws an ad network's overlay (AdOverlay) over a frame, the way a phone shows its ads: the
// banner as a white strip with an "Ad" badge, a made-up advertiser's icon, name and line and an
// install button; an interstitial and a rewarded video over the whole picture with a round close
// control (an X) in the top-right corner; the video with a countdown to its reward and a bar of
// how much has played. The advertisers are invented for the desktop's simulated network.

#include "platform/AdOverlay.h"
#include "platform/sdl/SdlOverlayPen.h"

#include <SDL.h>

#include <string>

namespace platform {

class SdlAdPainter {
public:
    SdlAdPainter(SDL_Renderer* renderer, SdlTextCache& texts) : pen_(renderer, texts) {}

    // Into the renderer's current target, the logical picture placed by the mapping.
    void draw(const engine::ScreenMapping& mapping, const AdOverlay& overlay);

private:
    using Box = AdOverlay::Box;

    void banner(const Box& strip);
    void interstitial();
    void video(const AdOverlay& overlay);
    void closeControl(const Box& area, SDL_Color disc, SDL_Color cross);
    void badge(float x, float y, float height);

    SdlOverlayPen pen_;
};

} // namespace platform
