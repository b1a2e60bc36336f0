/*
 * Redraws the row from the controller's state on each late update: how many dots show, where they
 * stand, and which picture, colour and size each has. The filled count kept from the previous
 * update tells which dots have just filled, and a timer per dot shrinks the pop back to normal
 * size.
 */
#include "core/ProgressDots.h"

#include "core/Controller.h"
#include "engine/Engine.h"
#include "engine/components/SpriteRenderer.h"

#include <algorithm>

void ProgressDots::Describe(engine::ClassBuilder<ProgressDots>& c) {
    c.field("controller", &ProgressDots::controller)
        .field("dots", &ProgressDots::dots)
        .field("filledSprite", &ProgressDots::filledSprite)
        .field("emptySprite", &ProgressDots::emptySprite)
        .field("filledColor", &ProgressDots::filledColor)
        .field("emptyColor", &ProgressDots::emptyColor)
        .field("spacing", &ProgressDots::spacing)
        .field("dotSize", &ProgressDots::dotSize)
        .field("popSeconds", &ProgressDots::popSeconds)
        .field("popScale", &ProgressDots::popScale);
}

void ProgressDots::LateUpdate() {
    if (!controller.live()) return;
    const Controller& c = *controller;
    const int layers = c.Ref_ColorList ? static_cast<int>(c.Ref_ColorList->size()) : 0;
    // A recipe longer than the dot list shows just the dots there are, and the clamp keeps the
    // filled count within them.
    const int count = std::min(layers, static_cast<int>(dots.size()));
    const int filled = std::clamp(c.i, 0, count);
    popLeft_.resize(dots.size(), 0.f);

    const float dt = engine::engine().deltaTime();
    for (int k = 0; k < static_cast<int>(dots.size()); ++k) {
        engine::GameObject* dot = dots[static_cast<std::size_t>(k)].get();
        if (!dot) continue;
        const bool inRow = k < count;
        if (dot->activeSelf() != inRow) dot->SetActive(inRow);
        if (!inRow) continue;
        const bool full = k < filled;
        float& pop = popLeft_[static_cast<std::size_t>(k)];
        // If 2 dots were filled and now 4 are, dots 2 and 3 start a pop. This relies on filled_
        // being updated after the loop.
        if (full && k >= filled_) pop = popSeconds; // filled since the last frame
        // A dot that empties drops its pop at once, so it does not shrink as a ring.
        if (!full) pop = 0;
        pop = std::max(0.f, pop - dt);

        const engine::Vec3 at = dot->localPosition();
        // Centres the row on local x 0: three dots at spacing 0.45 stand at -0.45, 0 and 0.45.
        dot->setLocalPosition(
            {(static_cast<float>(k) - static_cast<float>(count - 1) / 2) * spacing, at.y, at.z});
        // With popScale 1.6 and half of the pop left, the factor is 1.3. A popSeconds of 0 turns
        // the pop off and avoids dividing by it.
        const float grow = popSeconds > 0 ? 1 + (popScale - 1) * pop / popSeconds : 1;
        const std::shared_ptr<engine::Sprite>& picture = full ? filledSprite : emptySprite;
        // Dividing by the picture's own width gives both pictures the same size on screen; 1
        // stands in when there is no picture or no width.
        const float across = picture && picture->worldSize().x > 0 ? picture->worldSize().x : 1;
        const float scale = dotSize / across * grow;
        dot->setLocalScale({scale, scale, 1});
        if (auto* sprite = dot->GetComponent<engine::SpriteRenderer>()) {
            sprite->sprite = picture;
            sprite->color = full ? filledColor : emptyColor;
        }
    }
    shown_ = count;
    filled_ = filled;
}
