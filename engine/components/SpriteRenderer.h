#pragma once
// Draws a sprite at its object's place, tinted, in drawing order (higher on top).

#include "base/Math.h"
#include "engine/Assets.h"
#include "engine/Component.h"

#include <memory>

namespace engine {

class SpriteRenderer : public Component {
public:
    static void Describe(ClassBuilder<SpriteRenderer>& c);

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white(); // the tint
    int sortingOrder = 0;         // drawing order among sprites; higher draws on top
};

} // namespace engine
