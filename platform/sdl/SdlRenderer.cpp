#include "platform/sdl/SdlRenderer.h"

#include "base/Log.h"
#include "engine/FrameFingerprint.h"
#include "engine/ScreenMapping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {

// Where the logical picture lies in the renderer's output, looking through one camera.
struct SdlRenderer::Target {
    engine::ScreenMapping mapping;
    float pixelsPerUnit; // output pixels per world unit

    SDL_FPoint toPixels(engine::Vec2 world) const {
        const engine::Vec2 p = mapping.logicalToWindow(mapping.worldToLogical(world));
        return {p.x, p.y};
    }
};

namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color sdlColour(engine::Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The quad as an upright rectangle on the output, when it is one: not turned, not mirrored.
std::optional<SDL_FRect> uprightRect(const std::array<SDL_FPoint, 4>& p) {
    constexpr float eps = 1e-3f;
    // Corners run bottom-left, bottom-right, top-right, top-left, and y grows downwards, so the
    // top has the smaller y. Corners (10, 50), (30, 50), (30, 20), (10, 20) give a box at (10,
    // 20), 20 wide and 30 high.
    const bool upright = std::fabs(p[1].y - p[0].y) < eps && std::fabs(p[3].x - p[0].x) < eps &&
                         std::fabs(p[2].x - p[1].x) < eps && std::fabs(p[2].y - p[3].y) < eps &&
                         p[1].x > p[0].x && p[3].y < p[0].y;
    if (!upright) return std::nullopt;
    return SDL_FRect{p[3].x, p[3].y, p[1].x - p[0].x, p[0].y - p[3].y};
}

// A quad that is a rectangle, turned and perhaps mirrored, as SDL_RenderCopyEx draws it: the
// unturned box about the same centre, the turn (clockwise on the output) and the flip.
struct TurnedRect {
    SDL_FRect box;
    double degrees;
    SDL_RendererFlip flip;
};

std::optional<TurnedRect> turnedRect(const std::array<SDL_FPoint, 4>& p) {
    const float ax = p[1].x - p[0].x, ay = p[1].y - p[0].y; // along the picture's bottom edge
    const float ux = p[3].x - p[0].x, uy = p[3].y - p[0].y; // from its bottom to its top
    const float w = std::sqrt(ax * ax + ay * ay), h = std::sqrt(ux * ux + uy * uy);
    // An edge without length has no direction to take an angle from, and such a quad is left to
    // the triangles.
    if (w <= 0 || h <= 0) return std::nullopt;
    // The dot product is w * h times the cosine of the corner's angle, so scaling the tolerance by
    // w * h makes it the same for quads of any size.
    const bool square = std::fabs(ax * ux + ay * uy) <= 1e-3f * w * h;
    // The fourth corner must complete the parallelogram to within a hundredth of a pixel; together
    // with the right angle that makes a rectangle.
    const bool closed = std::fabs(p[1].x + ux - p[2].x) < 0.01f && std::fabs(p[1].y + uy - p[2].y) < 0.01f;
    if (!square || !closed) return std::nullopt;
    // Unmirrored, the top lies a quarter turn anticlockwise from the bottom edge (y runs down).
    const bool mirrored = ax * uy - ay * ux > 0;
    // A horizontal flip makes the picture's bottom edge run from right to left, so the angle is
    // taken from the reversed edge. With the bottom from (30, 50) to (10, 50) and the top above
    // it, that gives 0 degrees and a flip; a picture standing on its head unturned comes out as a
    // half turn with a flip.
    const double degrees = mirrored ? std::atan2(-ay, -ax) * 180 / std::numbers::pi
                                    : std::atan2(ay, ax) * 180 / std::numbers::pi;
    const float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
    return TurnedRect{
        {cx - w / 2, cy - h / 2, w, h}, degrees, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE};
}

// Two triangles over the quad's corners (bottom-left, bottom-right, top-right, top-left).
void drawGeometry(SDL_Renderer* r, SDL_Texture* texture, const std::array<SDL_FPoint, 4>& p, SDL_Color colour,
                  const std::array<SDL_FPoint, 4>& uv) {
    std::array<SDL_Vertex, 4> v{};
    for (std::size_t k = 0; k < 4; ++k)
        v[k] = SDL_Vertex{p[k], colour, uv[k]};
    // Both triangles share the diagonal from bottom-left to top-right.
    static constexpr int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, texture, v.data(), 4, indices, 6);
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), texts_(renderer, fonts_), adPainter_(renderer, texts_),
      veil_(renderer, texts_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::Target SdlRenderer::target(engine::Vec2 centre, float orthographicSize) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    engine::ScreenMapping mapping(static_cast<float>(w), static_cast<float>(h), centre, orthographicSize);
    // A size of zero or less falls back on the default, so the division below never meets a zero.
    const float size =
        orthographicSize > 0 ? orthographicSize : engine::ScreenMapping::defaultOrthographicSize;
    // The camera sees 2 * size world units over the logical height: at size 5 and a window scale
    // of 0.5, 1920 logical units become 960 pixels for 10 units, so 96 pixels per unit.
    const float pixelsPerUnit = mapping.windowScale() * engine::ScreenMapping::logicalHeight / (2 * size);
    return Target{mapping, pixelsPerUnit};
}

void SdlRenderer::clear(const Target& t, engine::Color background) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color bg = sdlColour(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const engine::Rect v = t.mapping.viewport();
    // Each edge to its nearest pixel boundary: a bar thinner than half a pixel is no bar, and a
    // frame with no bars is one clear and nothing more.
    const int x0 = static_cast<int>(std::lround(v.x)), y0 = static_cast<int>(std::lround(v.y));
    const int x1 = static_cast<int>(std::lround(v.x + v.w)), y1 = static_cast<int>(std::lround(v.y + v.h));
    // The bars around the picture: above and below it across the output, left and right beside it.
    const std::array<SDL_Rect, 4> bars{SDL_Rect{0, 0, w, y0}, SDL_Rect{0, y1, w, h - y1},
                                       SDL_Rect{0, y0, x0, y1 - y0}, SDL_Rect{x1, y0, w - x1, y1 - y0}};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::drawPicture(const Target& t, const engine::Sprite& sprite, const engine::Quad& quad,
                              engine::Color tint) {
    SDL_Texture* texture = textures_.get(sprite.texture);
    if (!texture) return;
    const SDL_Color colour = sdlColour(tint);
    if (colour.a == 0) return;
    std::array<SDL_FPoint, 4> p{};
    for (std::size_t k = 0; k < 4; ++k)
        p[k] = t.toPixels(quad.corners[k]);
    const float texW = static_cast<float>(sprite.texture->width()),
                texH = static_cast<float>(sprite.texture->height());
    // The rectangle counts from the texture's bottom row; the SDL copy's rows are flipped.
    const engine::Rect r = sprite.rect;
    // In a texture 100 rows high, a rectangle with y 10 and height 30 starts 60 rows from the top.
    const float top = texH - (r.y + r.h);
    const SDL_Rect src{static_cast<int>(r.x), static_cast<int>(top), static_cast<int>(r.w),
                       static_cast<int>(r.h)};
    // The cached texture is shared by every sprite that uses it, so its modulation is set anew for
    // each draw, or the previous tint would stick.
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    if (auto dst = uprightRect(p)) {
        SDL_RenderCopyF(renderer_, texture, &src, &*dst);
        return;
    }
    // Turned and mirrored rectangles as copies too: SDL's software renderer takes two triangles
    // that make an upright rectangle for a plain copy, and so draws a quarter turn as a mirror.
    if (auto turned = turnedRect(p)) {
        SDL_RenderCopyExF(renderer_, texture, &src, &turned->box, turned->degrees, nullptr, turned->flip);
        return;
    }
    // Triangles take texture coordinates from 0 to 1, with v growing downwards: rows 60 to 90 of
    // 100 give 0.6 for the top corners and 0.9 for the bottom ones. The tint goes along as vertex
    // colour because SDL_RenderGeometry ignores the texture's modulation.
    const float u0 = r.x / texW, u1 = (r.x + r.w) / texW, vTop = top / texH, vBottom = (top + r.h) / texH;
    drawGeometry(renderer_, texture, p, colour,
                 {SDL_FPoint{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}});
}

void SdlRenderer::drawPlain(const Target& t, const engine::Quad& quad, engine::Color tint) {
    const SDL_Color colour = sdlColour(tint);
    if (colour.a == 0) return;
    std::array<SDL_FPoint, 4> p{};
    for (std::size_t k = 0; k < 4; ++k)
        p[k] = t.toPixels(quad.corners[k]);
    if (auto dst = uprightRect(p)) {
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer_, &*dst);
        return;
    }
    // Turned rectangles need no case of their own here, as a single colour looks the same mirrored
    // or not. Without a texture the zeroed coordinates go unused.
    drawGeometry(renderer_, nullptr, p, colour, {});
}

void SdlRenderer::drawLabel(const Target& t, const std::string& text, engine::Vec2 anchor, float height,
                            float wrapWidth, engine::Color tint) {
    const SDL_Color colour = sdlColour(tint);
    if (colour.a == 0) return;
    const float wantedSize = height * t.pixelsPerUnit;
    const int size = static_cast<int>(std::lround(wantedSize));
    if (size <= 0) return;
    // At least 1 for a positive width, because 0 would mean no wrapping at all.
    const int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth * t.pixelsPerUnit)) : 0;
    const SdlTextCache::Picture* picture = texts_.get(text, size, wrap);
    if (!picture) return;
    // The cache may render at another size than asked, and this makes up the difference: a wanted
    // 29.6 is asked for as 30, rendered at 32 and drawn at 0.925 of its pixels.
    const float scale = wantedSize / static_cast<float>(picture->renderedSize);
    const float w = static_cast<float>(picture->width) * scale,
                h = static_cast<float>(picture->height) * scale;
    const SDL_FPoint at = t.toPixels(anchor);
    const SDL_FRect dst{at.x - w / 2, at.y - h / 2, w, h};
    SDL_SetTextureColorMod(picture->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(picture->texture, colour.a);
    SDL_RenderCopyF(renderer_, picture->texture, nullptr, &dst);
}

void SdlRenderer::drawItem(const Target& t, const engine::DrawItem& item) {
    // Text is tested first, so a text item never draws a sprite. Otherwise a sprite decides
    // whatever the kind, and only images and particles are drawn without one; other items leave no
    // mark.
    if (item.kind == engine::DrawItem::Kind::Text) {
        // A text on the canvas wraps inside its box; its box's width is its quad's bottom edge.
        const auto& c = item.area.corners;
        // The edge's length, not its x extent, so that a turned box still gives its true width.
        const engine::Vec2 edge = c[1] - c[0];
        const float boxWidth = std::sqrt(edge.x * edge.x + edge.y * edge.y);
        drawLabel(t, item.text, item.quad.centre(), item.textHeight, boxWidth, item.tint);
    } else if (item.sprite) {
        drawPicture(t, *item.sprite, item.quad, item.tint);
    } else if (item.kind == engine::DrawItem::Kind::Image || item.kind == engine::DrawItem::Kind::Particle) {
        drawPlain(t, item.quad, item.tint);
    }
}

void SdlRenderer::drawItems(const engine::DrawView& view, const std::vector<engine::DrawItem>& items) {
    // The caches are not aged here: that happens in finish(), which only drawList() calls.
    const Target t = target(view.centre, view.orthographicSize);
    for (const engine::DrawItem& item : items)
        drawItem(t, item);
}

void SdlRenderer::drawList(engine::DrawList frame) {
    presentedLast_ = false;
    if (keepUnchanged_) {
        Shown now{engine::FrameFingerprint::of(frame), adOverlay_, pausedVeil_, 0, 0};
        SDL_GetRendererOutputSize(renderer_, &now.width, &now.height);
        if (shown_ == now) return;
        shown_ = now;
    }
    const engine::DrawView& view = frame.view();
    const Target t = target(view.centre, view.orthographicSize);
    clear(t, view.background);
    for (const engine::DrawItem& item : frame.items())
        drawItem(t, item);
    if (!adOverlay_.empty()) adPainter_.draw(t.mapping, adOverlay_);
    if (pausedVeil_) veil_.draw(t.mapping);
    finish();
    presentedLast_ = true;
    ++presented_;
}

void SdlRenderer::finish() {
    // Otherwise a later drawItems() would still be confined to this frame's view.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
    // The frame is done with the texture pointers that get() handed out, so the caches may now
    // destroy textures.
    textures_.sweep();
    texts_.endFrame();
}

} // namespace platform
