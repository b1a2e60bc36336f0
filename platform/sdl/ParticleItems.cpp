/*
 * Makes one square draw item for each particle of the active effects, so that particles can be
 * drawn like other items. Positions are brought into world space and the tint's alpha is lowered
 * as the particle ages.
 */
#include "platform/sdl/ParticleItems.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/components/ParticleSystem.h"

#include <algorithm>

namespace platform {

float ParticleItems::fade(float age, float lifetime) {
    // Written as a negation so that NaN is caught along with zero and negative lifetimes, before
    // the division.
    if (!(lifetime > 0)) return 1;
    // Full strength for the first half of the life, then a straight fade: with a lifetime of 4,
    // age 1 gives 1.5, clamped to 1, and age 3 gives 0.5.
    const float left = 1 - age / lifetime;
    return std::clamp(left * 2, 0.0f, 1.0f);
}

std::vector<engine::DrawItem> ParticleItems::of(const engine::Engine& engine, const std::shared_ptr<engine::Sprite>& dot) {
    std::vector<engine::DrawItem> out;
    for (engine::ParticleSystem* effect : engine.findAll<engine::ParticleSystem>()) {
        if (!effect->isActiveAndEnabled() || !effect->gameObject()->activeInHierarchy()) continue;
        const engine::GameObject& obj = *effect->gameObject();
        for (const engine::Particle& p : effect->particles()) {
            // Only the position goes through the object's transform. The size is used as it is, so
            // the object's scale does not alter it.
            const engine::Vec3 at = effect->worldSpace ? p.position : obj.localToWorld(p.position);
            const float half = p.size / 2;
            engine::DrawItem item;
            // Without a dot sprite the item becomes an Image, with its sprite left null.
            item.kind = dot ? engine::DrawItem::Kind::Sprite : engine::DrawItem::Kind::Image;
            item.object = effect->gameObject();
            item.source = effect;
            item.quad.corners = {engine::Vec2{at.x - half, at.y - half}, engine::Vec2{at.x + half, at.y - half},
                                 engine::Vec2{at.x + half, at.y + half}, engine::Vec2{at.x - half, at.y + half}};
            item.area = item.quad;
            item.tint = p.color;
            item.tint.a *= fade(p.age, p.lifetime);
            item.sprite = dot;
            out.push_back(std::move(item));
        }
    }
    return out;
}

} // namespace platform
