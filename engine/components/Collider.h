#pragma once
// The tap area of an object: a rectangle centred on it, turned and scaled with it. A tap inside
// reaches every running component of the object through OnTap.

#include "base/Math.h"
#include "engine/Component.h"

namespace engine {

class Collider : public Component {
public:
    static void Describe(ClassBuilder<Collider>& c);

    Vec2 size{1, 1}; // world units at scale 1

    // Whether a point in world space falls inside the area (edges included).
    bool contains(Vec2 worldPoint) const;
};

} // namespace engine
