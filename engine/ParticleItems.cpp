/*
 * Turns the particles of running effects into square draw items. ParticleItems::of counts
 * particles first, so that it can return early or reserve once, then walks the effects again and
 * builds one item per particle, with fade() thinning its alpha by age.
 */
#include "engine/ParticleItems.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/components/ParticleSystem.h"

#include <algorithm>

namespace engine {

float ParticleItems::fade(float age, float lifetime) {
    if (!(lifetime > 0)) return 1;
    // With a lifetime of 2, age 1 leaves 0.5 and gives the full 1, and age 1.5 leaves 0.25 and
    // gives 0.5. The clamp holds an age past the lifetime at 0.
    const float left = 1 - age / lifetime;
    return std::clamp(left * 2, 0.0f, 1.0f);
}

std::vector<DrawItem> ParticleItems::of(const Engine& engine, const std::shared_ptr<Sprite>& dot) {
    const std::vector<ParticleSystem*> effects = engine.findAll<ParticleSystem>();
    // Counts effects that are not running as well, so this is an upper bound for the reserve.
    std::size_t live = 0;
    for (const ParticleSystem* effect : effects)
        live += effect->particles().size();
    std::vector<DrawItem> out;
    if (live == 0) return out;
    out.reserve(live);
    for (ParticleSystem* effect : effects) {
        if (effect->particles().empty() || !effect->isActiveAndEnabled()) continue;
        const GameObject& obj = *effect->gameObject();
        for (const Particle& p : effect->particles()) {
            // Only the centre is mapped to the world; the object's scale and rotation do not
            // change the square itself.
            const Vec3 at = effect->worldSpace ? p.position : obj.localToWorld(p.position);
            const float half = p.size / 2;
            DrawItem item;
            item.kind = DrawItem::Kind::Particle;
            item.object = effect->gameObject();
            item.source = effect;
            item.quad.corners = {Vec2{at.x - half, at.y - half}, Vec2{at.x + half, at.y - half},
                                 Vec2{at.x + half, at.y + half}, Vec2{at.x - half, at.y + half}};
            item.area = item.quad;
            item.tint = p.color;
            item.tint.a *= fade(p.age, p.lifetime);
            item.sprite = dot;
            out.push_back(std::move(item));
        }
    }
    return out;
}

} // namespace engine
