/*
 * Paints shapes and text given in logical coordinates straight onto the SDL renderer. Positions go
 * through at(), which maps them to the window; text takes its scale from the mapping as well.
 * Plain boxes are filled as rectangles, the other shapes as triangles with a colour at each
 * corner. No blend mode is set here, so how a shape's alpha shows depends on the renderer's.
 */
#include "platform/sdl/SdlOverlayPen.h"

#include "engine/ScreenMapping.h"
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

SDL_FPoint SdlOverlayPen::at(float x, float y) const {
    const engine::Vec2 p = mapping_->logicalToWindow({x, y});
    return {p.x, p.y};
}

void SdlOverlayPen::fill(const Box& box, SDL_Color colour) {
    if (box.empty() || colour.a == 0) return;
    // Both corners are mapped and the size is taken from them, so boxes that share a logical edge
    // share it in the window too.
    const SDL_FPoint a = at(box.x, box.y), b = at(box.x + box.w, box.y + box.h);
    const SDL_FRect r{a.x, a.y, b.x - a.x, b.y - a.y};
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlOverlayPen::gradient(const Box& box, SDL_Color top, SDL_Color bottom) {
    const SDL_FPoint a = at(box.x, box.y), b = at(box.x + box.w, box.y + box.h);
    const SDL_Vertex v[4] = {
        {{a.x, a.y}, top, {}}, {{b.x, a.y}, top, {}}, {{b.x, b.y}, bottom, {}}, {{a.x, b.y}, bottom, {}}};
    static constexpr int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlOverlayPen::rounded(const Box& box, float radius, SDL_Color colour) {
    if (box.empty() || colour.a == 0) return;
    // A box of 200 by 60 with radius 50 gets 30, and its short sides become half circles.
    radius = std::clamp(radius, 0.0f, std::min(box.w, box.h) / 2);
    // A fan from the centre round the outline: four quarter circles joined by the straight edges.
    constexpr int steps = 10;
    const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    // The field from is the start angle in units of pi. As y grows downwards, 0 to 0.5 sweeps the
    // lower right corner from the right edge to the bottom one, and the other corners follow
    // clockwise on the screen.
    const struct {
        float x, y, from;
    } corners[4] = {{box.x + box.w - radius, box.y + box.h - radius, 0.0f},
                    {box.x + radius, box.y + box.h - radius, 0.5f},
                    {box.x + radius, box.y + radius, 1.0f},
                    {box.x + box.w - radius, box.y + radius, 1.5f}};
    std::vector<SDL_Vertex> v;
    v.push_back({at(cx, cy), colour, {}});
    for (const auto& c : corners)
        for (int k = 0; k <= steps; ++k) {
            const float angle = (c.from + 0.5f * static_cast<float>(k) / steps) * std::numbers::pi_v<float>;
            v.push_back({at(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)), colour, {}});
        }
    std::vector<int> indices;
    const int outline = static_cast<int>(v.size()) - 1;
    for (int k = 1; k <= outline; ++k) {
        // Vertex 0 is the centre. The modulo closes the ring: four corners of 11 points make 44,
        // so k = 44 joins point 44 to point 1.
        indices.insert(indices.end(), {0, k, k % outline + 1});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlOverlayPen::circle(float cx, float cy, float radius, SDL_Color colour) {
    rounded({cx - radius, cy - radius, 2 * radius, 2 * radius}, radius, colour);
}

void SdlOverlayPen::stroke(float x0, float y0, float x1, float y1, float thickness, SDL_Color colour) {
    const float dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return;
    // Half the thickness along the line's normal: from (0, 0) to (10, 0) at thickness 4 it is (0,
    // 2), so the quad spans y from -2 to 2.
    const float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
    const SDL_Vertex v[4] = {{at(x0 + nx, y0 + ny), colour, {}},
                             {at(x1 + nx, y1 + ny), colour, {}},
                             {at(x1 - nx, y1 - ny), colour, {}},
                             {at(x0 - nx, y0 - ny), colour, {}}};
    static constexpr int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlOverlayPen::text(const std::string& s, float x, float y, float size, SDL_Color colour, Align align,
                         float wrap) {
    const float scale = mapping_->windowScale();
    const float wanted = size * scale;
    const int pixels = static_cast<int>(std::lround(wanted));
    if (pixels <= 0) return;
    // At least 1, so that a very narrow wrap is not cut down to 0, the value for no wrap.
    const int wrapPixels = wrap > 0 ? std::max(1, static_cast<int>(wrap * scale)) : 0;
    const SdlTextCache::Picture* picture = texts_.get(s, pixels, wrapPixels);
    if (!picture) return;
    // The cache is asked for whole pixels and its picture scaled to the exact size: by 16.5 / 17
    // when 16.5 is wanted and it was rendered at 17.
    const float k = wanted / static_cast<float>(picture->renderedSize);
    const float pw = static_cast<float>(picture->width) * k, ph = static_cast<float>(picture->height) * k;
    const SDL_FPoint p = at(x, y);
    const SDL_FRect dst{align == Align::Left ? p.x : p.x - pw / 2, p.y - ph / 2, pw, ph};
    // The cache is asked without a colour, so the tint is set on its texture before each copy.
    SDL_SetTextureColorMod(picture->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(picture->texture, colour.a);
    SDL_RenderCopyF(renderer_, picture->texture, nullptr, &dst);
}

} // namespace platform
