/*
 * Builds sprites and supplies the AssetSource defaults, which serve no animation and give no
 * reason.
 */
#include "engine/Assets.h"

#include "engine/AnimationController.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Read before the move below empties the pointer.
    if (texture) s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Zero or less becomes 100, so worldSize() does not divide by zero.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

std::shared_ptr<AnimationController> AssetSource::animation(const std::string&) {
    return nullptr;
}

std::string AssetSource::fault(AssetKind, const std::string&) const {
    return {};
}

} // namespace engine
