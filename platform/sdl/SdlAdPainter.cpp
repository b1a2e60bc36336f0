/*
 * Paints a simulated ad over the game's picture through one pen, from back to front, so later
 * shapes cover earlier ones. draw starts the pen with the current mapping and then chooses: a
 * banner alone, or a full-screen ad followed by its close control. The banner scales its layout to
 * the strip it is given, while the full-screen ads use fixed coordinates in the logical picture.
 * What to show, how far the video has played and where the close control lies are read from the
 * AdOverlay at each call.
 */
#include "platform/sdl/SdlAdPainter.h"

#include "engine/ScreenMapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// The overlay's boxes go to a pen that was begun with the game's mapping; with two different
// picture sizes they would land in the wrong place.
static_assert(AdOverlay::pictureWidth == engine::ScreenMapping::logicalWidth &&
                  AdOverlay::pictureHeight == engine::ScreenMapping::logicalHeight,
              "the overlay lies on the game's logical picture");

namespace {

using Align = SdlOverlayPen::Align;

constexpr SDL_Color rgb(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
    return {r, g, b, a};
}

constexpr SDL_Color white = rgb(255, 255, 255);
constexpr SDL_Color ink = rgb(32, 33, 36);
constexpr SDL_Color greyText = rgb(95, 99, 104);
constexpr SDL_Color amber = rgb(244, 180, 0);

} // namespace

void SdlAdPainter::draw(const engine::ScreenMapping& mapping, const AdOverlay& overlay) {
    pen_.begin(mapping);
    // A full-screen ad replaces the banner, and an empty box means there is no banner to draw.
    if (const Box strip = overlay.bannerBox();
        !strip.empty() && overlay.fullScreen == AdOverlay::FullScreen::None)
        banner(strip);
    if (overlay.fullScreen == AdOverlay::FullScreen::Interstitial) {
        interstitial();
        // Drawn after the ad so that it lies on top: a light disc with a dark cross here, a
        // translucent dark disc with a white cross on the video.
        closeControl(overlay.closeBox(), rgb(255, 255, 255, 235), ink);
    } else if (overlay.fullScreen == AdOverlay::FullScreen::RewardedVideo) {
        video(overlay);
        closeControl(overlay.closeBox(), rgb(0, 0, 0, 150), white);
    }
}

void SdlAdPainter::banner(const Box& s) {
    // k turns layout units into the strip's: 162 high gives 1, and 81 high gives 0.5, which makes
    // the 112 icon 56 wide.
    const float k = s.h / 162; // the layout is made for a 54 dp strip
    pen_.fill(s, white);
    pen_.fill({s.x, s.y, s.w, 3 * k}, rgb(208, 212, 218));
    badge(s.x + 12 * k, s.y + 12 * k, 36 * k);
    // The advertiser's icon.
    const Box icon{s.x + 96 * k, s.y + 25 * k, 112 * k, 112 * k};
    pen_.rounded(icon, 24 * k, rgb(27, 42, 73));
    pen_.circle(icon.x + icon.w / 2, icon.y + icon.h * 0.45f, 30 * k, rgb(247, 181, 56));
    pen_.circle(icon.x + icon.w / 2, icon.y + icon.h * 0.45f, 16 * k, rgb(255, 224, 138));
    pen_.rounded({icon.x + 14 * k, icon.y + icon.h * 0.74f, icon.w - 28 * k, 10 * k}, 5 * k,
                 rgb(46, 111, 149));
    // The texts are placed from the icon and the button from the strip's right edge, so a wider
    // strip only widens the gap between them.
    const float textX = icon.x + icon.w + 24 * k;
    pen_.text("Lantern Bay", textX, s.y + 58 * k, 42 * k, ink, Align::Left);
    pen_.text("Light up a harbour town. Free!", textX, s.y + 108 * k, 28 * k, greyText, Align::Left);
    // With k = 1 and a strip from 0 to 1080, the button starts at 1080 - 24 - 210 = 846 and ends
    // 24 short of the edge.
    const Box install{s.x + s.w - 24 * k - 210 * k, s.y + 43 * k, 210 * k, 80 * k};
    pen_.rounded(install, 40 * k, rgb(26, 115, 232));
    pen_.text("INSTALL", install.x + install.w / 2, install.y + install.h / 2, 32 * k, white, Align::Centre);
}

void SdlAdPainter::interstitial() {
    constexpr float w = AdOverlay::pictureWidth, h = AdOverlay::pictureHeight;
    pen_.gradient({0, 0, w, h}, rgb(18, 30, 56), rgb(36, 62, 104));
    badge(32, 48, 52);
    // A lamp over the water.
    pen_.circle(540, 720, 330, rgb(52, 78, 128));
    // The discs share a centre and go from largest to smallest; the other way round the larger
    // would hide the smaller.
    pen_.circle(540, 720, 250, rgb(247, 181, 56));
    pen_.circle(540, 720, 150, rgb(255, 224, 138));
    // Each bar starts 60 further in and is 120 narrower, so all three stay centred on 540: 160 +
    // 760 / 2, 220 + 640 / 2 and 280 + 520 / 2.
    for (int k = 0; k < 3; ++k)
        pen_.rounded({160.0f + 60 * k, 1000.0f + 52 * k, 760.0f - 120 * k, 26}, 13, rgb(46, 111, 149));
    pen_.text("Lantern Bay", w / 2, 1220, 104, white, Align::Centre);
    pen_.text("Light up a harbour town, one lamp at a time.", w / 2, 1340, 46, rgb(201, 214, 234),
              Align::Centre, 880);
    const Box play{190, 1480, 700, 160};
    pen_.rounded(play, 80, rgb(52, 168, 83));
    pen_.text("PLAY FREE", play.x + play.w / 2, play.y + play.h / 2, 64, white, Align::Centre);
    pen_.text("Tap anywhere to learn more", w / 2, 1760, 36, rgb(143, 163, 192), Align::Centre);
}

void SdlAdPainter::video(const AdOverlay& o) {
    constexpr float w = AdOverlay::pictureWidth, h = AdOverlay::pictureHeight;
    // The video's picture: a potter's wheel under a sky.
    pen_.gradient({0, 0, w, 1240}, rgb(79, 163, 224), rgb(191, 230, 255));
    // Starts where the sky ends and takes the rest of the height, leaving no gap between them.
    pen_.gradient({0, 1240, w, h - 1240}, rgb(124, 197, 118), rgb(78, 159, 74));
    pen_.rounded({240, 1120, 600, 90}, 45, rgb(110, 72, 46));
    pen_.circle(540, 900, 250, rgb(200, 121, 74));
    pen_.circle(540, 900, 170, rgb(226, 160, 110));
    pen_.circle(540, 900, 70, rgb(200, 121, 74));
    // A fleck of glaze goes round as the video plays.
    const float turn = static_cast<float>(o.videoPlayed()) * 24 * std::numbers::pi_v<float>;
    pen_.circle(540 + 120 * std::cos(turn), 900 + 120 * std::sin(turn), 18, rgb(110, 72, 46));
    pen_.text("Kiln & Clay", w / 2, 1390, 100, rgb(18, 53, 91), Align::Centre);
    pen_.text("Spin, shape and glaze. Play free!", w / 2, 1500, 46, rgb(18, 53, 91), Align::Centre, 900);
    // The countdown to the reward, where a player looks first.
    const Box pill{32, 48, 470, 110};
    pen_.rounded(pill, 55, rgb(0, 0, 0, 160));
    pen_.text(o.countdownText(), pill.x + pill.w / 2, pill.y + pill.h / 2, 50, white, Align::Centre);
    badge(32, 1790, 52);
    // The pale track spans the whole width and the played part is laid over it: at 0.5 the bar
    // covers the left half.
    pen_.fill({0, h - 20, w, 20}, rgb(255, 255, 255, 110));
    pen_.fill({0, h - 20, w * static_cast<float>(o.videoPlayed()), 20}, rgb(255, 193, 7));
}

void SdlAdPainter::closeControl(const Box& area, SDL_Color disc, SDL_Color cross) {
    // An empty area means that no close control is offered at the moment.
    if (area.empty()) return;
    const float cx = area.x + area.w / 2, cy = area.y + area.h / 2;
    // An area 100 wide gives a disc of radius 38 and arms of 17.1 each way; their ends lie about
    // 24 from the centre, well inside the disc.
    const float r = area.w * 0.38f, arm = r * 0.45f;
    pen_.circle(cx, cy, r, disc);
    pen_.stroke(cx - arm, cy - arm, cx + arm, cy + arm, 9, cross);
    pen_.stroke(cx - arm, cy + arm, cx + arm, cy - arm, 9, cross);
}

void SdlAdPainter::badge(float x, float y, float height) {
    // Everything follows from the height: 52 gives a badge 88.4 wide with corners of 10.4.
    const Box b{x, y, height * 1.7f, height};
    pen_.rounded(b, height * 0.2f, amber);
    pen_.text("Ad", b.x + b.w / 2, b.y + b.h / 2, height * 0.72f, ink, Align::Centre);
}

} // namespace platform
