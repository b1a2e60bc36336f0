/*
 * Paints the overlay from a few shapes and cached text, all placed in logical pixels and turned
 * into window pixels at the last step. draw() stores the mapping, picks the banner or one of the
 * full-screen ads, and adds the close control on top. The ad methods work through the shape
 * helpers, which need that stored mapping and so may run only inside draw().
 */
#include "platform/sdl/SdlAdPainter.h"

#include "engine/ScreenMapping.h"
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

// Overlay coordinates go straight into logicalToWindow, so both sides must measure the same
// picture.
static_assert(AdOverlay::pictureWidth == engine::ScreenMapping::logicalWidth &&
                  AdOverlay::pictureHeight == engine::ScreenMapping::logicalHeight,
              "the overlay lies on the game's logical picture");

namespace {

constexpr SDL_Color rgb(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
    return {r, g, b, a};
}

constexpr SDL_Color white = rgb(255, 255, 255);
constexpr SDL_Color ink = rgb(32, 33, 36);
constexpr SDL_Color greyText = rgb(95, 99, 104);
constexpr SDL_Color amber = rgb(244, 180, 0);

} // namespace

SDL_FPoint SdlAdPainter::at(float x, float y) const {
    const engine::Vec2 p = mapping_->logicalToWindow({x, y});
    return {p.x, p.y};
}

void SdlAdPainter::draw(const engine::ScreenMapping& mapping, const AdOverlay& overlay) {
    // Kept only for the length of this call: at() and text() read it, and it is cleared at the end
    // so that no pointer to the caller's mapping stays behind.
    mapping_ = &mapping;
    if (const Box strip = overlay.bannerBox();
        !strip.empty() && overlay.fullScreen == AdOverlay::FullScreen::None)
        banner(strip);
    // The close control is painted after the ad because later drawing covers earlier; the other
    // way round the background would hide it.
    if (overlay.fullScreen == AdOverlay::FullScreen::Interstitial) {
        interstitial();
        closeControl(overlay.closeBox(), rgb(255, 255, 255, 235), ink);
    } else if (overlay.fullScreen == AdOverlay::FullScreen::RewardedVideo) {
        video(overlay);
        closeControl(overlay.closeBox(), rgb(0, 0, 0, 150), white);
    }
    mapping_ = nullptr;
}

void SdlAdPainter::banner(const Box& s) {
    // Multiplies every size in the strip: a height of 162 gives 1, a height of 324 gives 2. The
    // badge, icon and text are placed from the left edge, the button from the right, so extra
    // width opens up between them.
    const float k = s.h / 162; // the layout is made for a 54 dp strip
    fill(s, white);
    fill({s.x, s.y, s.w, 3 * k}, rgb(208, 212, 218));
    badge(s.x + 12 * k, s.y + 12 * k, 36 * k);
    // The advertiser's icon.
    const Box icon{s.x + 96 * k, s.y + 25 * k, 112 * k, 112 * k};
    rounded(icon, 24 * k, rgb(27, 42, 73));
    circle(icon.x + icon.w / 2, icon.y + icon.h * 0.45f, 30 * k, rgb(247, 181, 56));
    circle(icon.x + icon.w / 2, icon.y + icon.h * 0.45f, 16 * k, rgb(255, 224, 138));
    rounded({icon.x + 14 * k, icon.y + icon.h * 0.74f, icon.w - 28 * k, 10 * k}, 5 * k, rgb(46, 111, 149));
    // Follows from the icon: at k = 1 the icon spans 96 to 208 from the strip's left, and the text
    // starts at 232.
    const float textX = icon.x + icon.w + 24 * k;
    text("Lantern Bay", textX, s.y + 58 * k, 42 * k, ink, Align::Left);
    text("Light up a harbour town. Free!", textX, s.y + 108 * k, 28 * k, greyText, Align::Left);
    const Box install{s.x + s.w - 24 * k - 210 * k, s.y + 43 * k, 210 * k, 80 * k};
    // The radius is half the button's height, which turns its short ends into half circles.
    rounded(install, 40 * k, rgb(26, 115, 232));
    text("INSTALL", install.x + install.w / 2, install.y + install.h / 2, 32 * k, white, Align::Centre);
}

void SdlAdPainter::interstitial() {
    constexpr float w = AdOverlay::pictureWidth, h = AdOverlay::pictureHeight;
    gradient({0, 0, w, h}, rgb(18, 30, 56), rgb(36, 62, 104));
    badge(32, 48, 52);
    // A lamp over the water.
    circle(540, 720, 330, rgb(52, 78, 128));
    circle(540, 720, 250, rgb(247, 181, 56));
    circle(540, 720, 150, rgb(255, 224, 138));
    // Each bar starts 60 further in and is 120 narrower, so all stay centred on 540: 160 to 920,
    // 220 to 860, 280 to 800.
    for (int k = 0; k < 3; ++k)
        rounded({160.0f + 60 * k, 1000.0f + 52 * k, 760.0f - 120 * k, 26}, 13, rgb(46, 111, 149));
    text("Lantern Bay", w / 2, 1220, 104, white, Align::Centre);
    // Wrapped at 880 logical pixels. The whole block is centred on y, so a second line would
    // spread it both up and down from 1340.
    text("Light up a harbour town, one lamp at a time.", w / 2, 1340, 46, rgb(201, 214, 234), Align::Centre,
         880);
    const Box play{190, 1480, 700, 160};
    rounded(play, 80, rgb(52, 168, 83));
    text("PLAY FREE", play.x + play.w / 2, play.y + play.h / 2, 64, white, Align::Centre);
    text("Tap anywhere to learn more", w / 2, 1760, 36, rgb(143, 163, 192), Align::Centre);
}

void SdlAdPainter::video(const AdOverlay& o) {
    constexpr float w = AdOverlay::pictureWidth, h = AdOverlay::pictureHeight;
    // The video's picture: a potter's wheel under a sky.
    gradient({0, 0, w, 1240}, rgb(79, 163, 224), rgb(191, 230, 255));
    gradient({0, 1240, w, h - 1240}, rgb(124, 197, 118), rgb(78, 159, 74));
    rounded({240, 1120, 600, 90}, 45, rgb(110, 72, 46));
    circle(540, 900, 250, rgb(200, 121, 74));
    circle(540, 900, 170, rgb(226, 160, 110));
    circle(540, 900, 70, rgb(200, 121, 74));
    // A fleck of glaze goes round as the video plays.
    const float turn = static_cast<float>(o.videoPlayed()) * 24 * std::numbers::pi_v<float>;
    // The angle reaches 24 pi when videoPlayed() is 1, which is twelve turns. The orbit of 120
    // lies midway between the discs of 70 and 170, so the fleck, 102 to 138 from the centre, stays
    // on the lighter ring.
    circle(540 + 120 * std::cos(turn), 900 + 120 * std::sin(turn), 18, rgb(110, 72, 46));
    text("Kiln & Clay", w / 2, 1390, 100, rgb(18, 53, 91), Align::Centre);
    text("Spin, shape and glaze. Play free!", w / 2, 1500, 46, rgb(18, 53, 91), Align::Centre, 900);
    // The countdown to the reward, where a player looks first.
    const Box pill{32, 48, 470, 110};
    rounded(pill, 55, rgb(0, 0, 0, 160));
    text(o.countdownText(), pill.x + pill.w / 2, pill.y + pill.h / 2, 50, white, Align::Centre);
    badge(32, 1790, 52);
    fill({0, h - 20, w, 20}, rgb(255, 255, 255, 110));
    // Drawn over the pale track of the line above, with the played share as its width: at 0.25 it
    // covers a quarter.
    fill({0, h - 20, w * static_cast<float>(o.videoPlayed()), 20}, rgb(255, 193, 7));
}

// An empty area means there is no control to show. The sizes come from the width alone: for 100
// the disc's radius is 38 and each arm reaches 17.1 along both axes, about 24 from the centre,
// well inside the disc.
void SdlAdPainter::closeControl(const Box& area, SDL_Color disc, SDL_Color cross) {
    if (area.empty()) return;
    const float cx = area.x + area.w / 2, cy = area.y + area.h / 2;
    const float r = area.w * 0.38f, arm = r * 0.45f;
    circle(cx, cy, r, disc);
    stroke(cx - arm, cy - arm, cx + arm, cy + arm, 9, cross);
    stroke(cx - arm, cy + arm, cx + arm, cy - arm, 9, cross);
}

// Everything follows from the height: at 52 the badge is 88.4 wide, with corners of 10.4 and text
// of 37.44.
void SdlAdPainter::badge(float x, float y, float height) {
    const Box b{x, y, height * 1.7f, height};
    rounded(b, height * 0.2f, amber);
    text("Ad", b.x + b.w / 2, b.y + b.h / 2, height * 0.72f, ink, Align::Centre);
}

// SDL applies the alpha according to the renderer's draw blend mode, which is not changed here.
void SdlAdPainter::fill(const Box& box, SDL_Color colour) {
    if (box.empty() || colour.a == 0) return;
    // Two opposite corners are mapped and the size is taken as their difference, so it comes out
    // in window pixels.
    const SDL_FPoint a = at(box.x, box.y), b = at(box.x + box.w, box.y + box.h);
    const SDL_FRect r{a.x, a.y, b.x - a.x, b.y - a.y};
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer_, &r);
}

// The upper two vertices carry one colour and the lower two the other; SDL blends between them
// across the triangles.
void SdlAdPainter::gradient(const Box& box, SDL_Color top, SDL_Color bottom) {
    const SDL_FPoint a = at(box.x, box.y), b = at(box.x + box.w, box.y + box.h);
    const SDL_Vertex v[4] = {
        {{a.x, a.y}, top, {}}, {{b.x, a.y}, top, {}}, {{b.x, b.y}, bottom, {}}, {{a.x, b.y}, bottom, {}}};
    // Two triangles that share the diagonal from corner 0 to corner 2 make up the rectangle.
    static constexpr int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlAdPainter::rounded(const Box& box, float radius, SDL_Color colour) {
    if (box.empty() || colour.a == 0) return;
    // A radius beyond half the shorter side would make the corners overlap: for a box of 700 x
    // 160, 100 is cut to 80.
    radius = std::clamp(radius, 0.0f, std::min(box.w, box.h) / 2);
    // A fan from the centre round the outline: four quarter circles joined by the straight edges.
    constexpr int steps = 10;
    const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    // The centres of the four quarter circles, each with its starting angle in units of pi. With y
    // growing downwards they run bottom right, bottom left, top left, top right; the order
    // matters, as neighbouring points are joined into the outline.
    const struct {
        float x, y, from;
    } corners[4] = {{box.x + box.w - radius, box.y + box.h - radius, 0.0f},
                    {box.x + radius, box.y + box.h - radius, 0.5f},
                    {box.x + radius, box.y + radius, 1.0f},
                    {box.x + box.w - radius, box.y + radius, 1.5f}};
    // Vertex 0 is the centre; the outline follows from index 1, 11 points to a corner, 44 in all.
    std::vector<SDL_Vertex> v;
    v.push_back({at(cx, cy), colour, {}});
    for (const auto& c : corners)
        for (int k = 0; k <= steps; ++k) {
            // Each corner sweeps half of pi from its start: for the second one, k = 5 gives 0.75
            // pi, the middle of its arc.
            const float angle = (c.from + 0.5f * static_cast<float>(k) / steps) * std::numbers::pi_v<float>;
            v.push_back({at(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)), colour, {}});
        }
    std::vector<int> indices;
    const int outline = static_cast<int>(v.size()) - 1;
    for (int k = 1; k <= outline; ++k) {
        // The remainder closes the ring: of 44 outline points, 43 is joined to 44, and 44 back to
        // 1.
        indices.insert(indices.end(), {0, k, k % outline + 1});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// A square box whose radius is half its side: all four corner centres fall on the middle and the
// arcs join into a full circle.
void SdlAdPainter::circle(float cx, float cy, float radius, SDL_Color colour) {
    rounded({cx - radius, cy - radius, 2 * radius, 2 * radius}, radius, colour);
}

void SdlAdPainter::stroke(float x0, float y0, float x1, float y1, float thickness, SDL_Color colour) {
    const float dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
    // Two equal ends give no direction, and the division by length below would be by zero.
    if (length <= 0) return;
    // Half the thickness at right angles to the line: from (0, 0) to (30, 40) with thickness 10,
    // the length is 50 and the offset is (-4, 3). The ends are cut square, exactly at the two
    // points.
    const float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
    const SDL_Vertex v[4] = {{at(x0 + nx, y0 + ny), colour, {}},
                             {at(x1 + nx, y1 + ny), colour, {}},
                             {at(x1 - nx, y1 - ny), colour, {}},
                             {at(x0 - nx, y0 - ny), colour, {}}};
    static constexpr int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// Fetches a picture of the text made at a whole pixel size and stretches it to the exact size
// wanted, so text scales smoothly with the window. Nothing is drawn when the size rounds to zero
// or the cache returns no picture.
void SdlAdPainter::text(const std::string& s, float x, float y, float size, SDL_Color colour, Align align,
                        float wrap) {
    const float scale = mapping_->windowScale();
    const float wanted = size * scale;
    const int pixels = static_cast<int>(std::lround(wanted));
    if (pixels <= 0) return;
    // Zero stands for no wrapping, so a wrap width that shrinks below one pixel is held at 1 and
    // not mistaken for it.
    const int wrapPixels = wrap > 0 ? std::max(1, static_cast<int>(wrap * scale)) : 0;
    const SdlTextCache::Picture* picture = texts_.get(s, pixels, wrapPixels);
    if (!picture) return;
    // Makes up for the rounding: 11.2 wanted from a picture rendered at 11 gives about 1.018.
    const float k = wanted / static_cast<float>(picture->renderedSize);
    const float pw = static_cast<float>(picture->width) * k, ph = static_cast<float>(picture->height) * k;
    const SDL_FPoint p = at(x, y);
    const SDL_FRect dst{align == Align::Left ? p.x : p.x - pw / 2, p.y - ph / 2, pw, ph};
    // The colour is not part of the cache lookup, so the same picture can serve several colours.
    // SDL keeps these settings on the texture, which is why both are set before every copy.
    SDL_SetTextureColorMod(picture->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(picture->texture, colour.a);
    SDL_RenderCopyF(renderer_, picture->texture, nullptr, &dst);
}

} // namespace platform
