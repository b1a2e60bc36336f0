#include "engine/components/Collider.h"

#include "engine/GameObject.h"

#include <cmath>

namespace engine {

void Collider::Describe(ClassBuilder<Collider>& c) {
    c.field("size", &Collider::size);
}

bool Collider::contains(Vec2 worldPoint) const {
    const GameObject* obj = gameObject();
    if (!obj) return false;
    // The object's own space, where the area is an upright rectangle around the origin. A scale
    // of 0 maps every point to the origin, which would make the whole world tappable.
    const Vec3 scale = obj->worldScale();
    if (scale.x == 0 || scale.y == 0) return false;
    const Vec3 local = obj->worldToLocal({worldPoint.x, worldPoint.y, obj->worldPosition().z});
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

} // namespace engine
