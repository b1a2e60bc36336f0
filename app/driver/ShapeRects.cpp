/*
 * Projects a layer template's sprite, as it would lie in its holder, through the main camera and
 * boxes the result, once for each shape.
 */
#include "app/driver/ShapeRects.h"

#include "core/Controller.h"
#include "engine/GameObject.h"
#include "engine/ScreenMapping.h"
#include "engine/components/SpriteRenderer.h"

#include <algorithm>

namespace {

std::optional<engine::Rect> rectOf(const engine::Ref<engine::GameObject>& holder,
                                   const engine::Ref<engine::GameObject>& layerTemplate) {
    // The template is read only for its sprite; the holder supplies the position, so no painted
    // layer is needed.
    if (!holder.live() || !layerTemplate) return std::nullopt;
    const auto* renderer = layerTemplate->GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite) return std::nullopt;
    const engine::Sprite& s = *renderer->sprite;
    // The fallback of 100 also keeps a zero from dividing: 256 pixels become 2.56 units.
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    const float w = s.rect.w / ppu, h = s.rect.h / ppu;
    const float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;

    const auto mapping = engine::ScreenMapping::throughMainCamera();
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    // All four corners are projected because a turned holder can make different ones the extremes,
    // and the y flip swaps top and bottom.
    for (const engine::Vec2 corner : {engine::Vec2{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}}) {
        const engine::Vec3 world = holder->localToWorld({corner.x, corner.y, 0});
        const engine::Vec2 logical = mapping.worldToLogical({world.x, world.y});
        left = std::min(left, logical.x);
        right = std::max(right, logical.x);
        top = std::min(top, logical.y);
        bottom = std::max(bottom, logical.y);
    }
    return engine::Rect{left, top, right - left, bottom - top};
}

} // namespace

ShapeRects ShapeRects::of(const Controller& controller) {
    return {rectOf(controller.RefBallHolder, controller.RefMainballObj),
            rectOf(controller.MainBallHolder, controller.mainBallObj)};
}
