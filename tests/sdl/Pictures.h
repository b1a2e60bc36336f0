#pragma once
// Looking at drawn pictures in tests: where a world point lands in a full-screen picture, the
// items that draw one object's subtree, re-placed in that object's own space so two subtrees
// draw at the same place and scale, and comparing pixels.

#include "base/Texture.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/ScreenMapping.h"
#include "platform/sdl/SdlOffscreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

namespace engine {
// For test messages (found by argument lookup).
inline std::ostream& operator<<(std::ostream& out, Rgba8 p) {
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}
} // namespace engine

namespace drawtest {

// Within `tolerance` in every channel.
inline bool near(engine::Rgba8 a, engine::Rgba8 b, int tolerance = 1) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline engine::Rgba8 rgba(engine::Color c) {
    auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// `over` blended over an opaque `under` with alpha a.
inline engine::Rgba8 blend(engine::Rgba8 under, engine::Rgba8 over, float a) {
    auto mix = [a](int u, int o) { return static_cast<std::uint8_t>(std::lround(u + (o - u) * a)); };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), 255};
}

// The pixel of a logical-size picture that shows the world point, through the frame's camera.
struct PixelPoint {
    int x = 0, y = 0;
};
inline PixelPoint pixelOf(const engine::DrawList& frame, engine::Vec2 world) {
    const engine::ScreenMapping mapping(engine::ScreenMapping::logicalWidth,
                                        engine::ScreenMapping::logicalHeight, frame.view().centre,
                                        frame.view().orthographicSize);
    const engine::Vec2 p = mapping.worldToLogical(world);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

inline bool isUnder(const engine::GameObject* obj, const engine::GameObject* root) {
    for (; obj; obj = obj->parent())
        if (obj == root) return true;
    return false;
}

// A point of the object's own space in the space of `root`, one of its parents, through the
// objects' own positions, scales and turns (not through world space and back, whose rounding
// would move two subtrees that stand in different places by different fractions of a pixel).
inline engine::Vec2 inRootSpace(const engine::GameObject* obj, const engine::GameObject& root,
                                engine::Vec2 p) {
    for (; obj && obj != &root; obj = obj->parent()) {
        const engine::Vec3 s = obj->localScale(), t = obj->localPosition();
        engine::Vec2 q{p.x * s.x, p.y * s.y};
        if (const float deg = obj->localRotation(); deg != 0) {
            const float a = deg * 3.14159265358979f / 180, c = std::cos(a), n = std::sin(a);
            q = {q.x * c - q.y * n, q.x * n + q.y * c};
        }
        p = {q.x + t.x, q.y + t.y};
    }
    return p;
}

// The frame's sprites of the root's subtree, in drawing order, placed in the root's own space:
// drawn through a camera at the origin they show the subtree as if the root stood at the origin
// with no scale or turn.
inline std::vector<engine::DrawItem> subtreeAlone(const engine::DrawList& frame,
                                                  const engine::GameObject& root) {
    std::vector<engine::DrawItem> out;
    for (const engine::DrawItem& item : frame.items()) {
        if (item.kind != engine::DrawItem::Kind::Sprite || !item.sprite || !isUnder(item.object, &root))
            continue;
        const engine::Sprite& s = *item.sprite;
        const float w = s.rect.w / s.pixelsPerUnit, h = s.rect.h / s.pixelsPerUnit;
        const float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;
        engine::DrawItem local = item;
        const engine::Vec2 corners[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
        for (std::size_t k = 0; k < 4; ++k)
            local.quad.corners[k] = inRootSpace(item.object, root, corners[k]);
        local.area = local.quad;
        out.push_back(std::move(local));
    }
    return out;
}

// The subtree alone, on white, at 100 pixels per unit of its root's space.
inline std::vector<engine::Rgba8> pictureOf(const engine::DrawList& frame, const engine::GameObject& root) {
    platform::SdlOffscreen picture;
    picture.fill({255, 255, 255, 255});
    picture.renderer()->drawItems(engine::DrawView{}, subtreeAlone(frame, root));
    return picture.pixels();
}

struct Difference {
    std::size_t count = 0;
    std::size_t first = 0; // index of the first differing pixel
};
inline Difference difference(const std::vector<engine::Rgba8>& a, const std::vector<engine::Rgba8>& b) {
    Difference d;
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
        if (!(a[k] == b[k]) && d.count++ == 0) d.first = k;
    return d;
}

inline std::size_t countNot(const std::vector<engine::Rgba8>& picture, engine::Rgba8 colour) {
    std::size_t n = 0;
    for (engine::Rgba8 p : picture)
        n += !(p == colour);
    return n;
}

} // namespace drawtest
