#include "app/FrameDrawer.h"

#include "engine/DrawList.h"
#include "platform/Renderer.h"

#include <cmath>
#include <numbers>

namespace {

float length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The sprite placed so that its rectangle covers the item's quad: its pivot at the matching
// point of the quad, scaled to the quad's sides and turned with its bottom edge.
platform::SpriteDraw spriteDraw(const engine::DrawItem& item, int order) {
    const engine::Sprite& s = *item.sprite;
    const auto& c = item.quad.corners;
    const engine::Vec2 across = c[1] - c[0], up = c[3] - c[0];
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    const engine::Vec2 native{s.rect.w / ppu, s.rect.h / ppu};
    // The renderer puts the sprite's pivot at `position`: the pivot's place in the quad, so that
    // an image's picture fills its box whatever its pivot.
    const engine::Vec2 pivot = s.pivot;

    platform::SpriteDraw d;
    d.sprite = item.sprite.get();
    d.position = c[0] + across * pivot.x + up * pivot.y;
    d.scale = {native.x > 0 ? length(across) / native.x : 0, native.y > 0 ? length(up) / native.y : 0};
    d.rotationDegrees = std::atan2(across.y, across.x) * 180 / std::numbers::pi_v<float>;
    d.tint = item.tint;
    d.order = order;
    return d;
}

} // namespace

void drawFrame(const engine::DrawList& frame, platform::Renderer& renderer) {
    if (renderer.drawList(frame)) return;
    const engine::DrawView& view = frame.view();
    renderer.beginFrame(platform::CameraView{view.centre, view.orthographicSize, view.background});
    int order = 0;
    for (const engine::DrawItem& item : frame.items()) {
        if (item.kind == engine::DrawItem::Kind::Text) {
            platform::TextDraw t;
            t.text = item.text;
            t.position = item.quad.centre();
            t.height = item.textHeight;
            t.color = item.tint;
            t.order = order++;
            renderer.drawText(t);
        } else if (item.sprite) {
            // A picture-less image is a plain rectangle, which these calls cannot express; a
            // backend that draws rectangles takes the whole list (drawList above).
            renderer.drawSprite(spriteDraw(item, order++));
        }
    }
    renderer.endFrame();
}
