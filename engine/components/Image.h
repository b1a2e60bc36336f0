#pragma once
// An interface picture on the canvas: a sprite, or an override picture put in its place at run
// time, tinted, optionally keeping the picture's aspect ratio inside its box.

#include "base/Math.h"
#include "engine/Assets.h"
#include "engine/Component.h"

#include <memory>

namespace engine {

class Image : public Component {
public:
    static void Describe(ClassBuilder<Image>& c);

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    std::shared_ptr<Sprite> overrideSprite; // shown instead of sprite while set
    bool preserveAspect = false;            // fit the picture into size without stretching it
    Vec2 size{100, 100};                    // the box, in canvas pixels

    // The picture that is drawn: the override when there is one.
    const std::shared_ptr<Sprite>& shownSprite() const { return overrideSprite ? overrideSprite : sprite; }
};

} // namespace engine
