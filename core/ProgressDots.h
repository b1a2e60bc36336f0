#pragma once
// A row of dots under the player's shape, one for each layer of the level's recipe, the first `i`
// of them filled: as many as the match check's position, so they step back when a wrong dip
// steps it back. A dot that fills gives a short pop, the small reward of a right layer. Filled and
// empty dots differ in shape (a disc and a ring) as well as colour.

#include "base/Math.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <memory>
#include <vector>

class Controller;

class ProgressDots : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<ProgressDots>& c);

    engine::Ref<Controller> controller;
    std::vector<engine::Ref<engine::GameObject>> dots; // enough for the longest recipe, in row order
    std::shared_ptr<engine::Sprite> filledSprite;
    std::shared_ptr<engine::Sprite> emptySprite;
    engine::Color filledColor;
    engine::Color emptyColor;
    float spacing = 0.45f;   // world units between dot centres
    float dotSize = 0.3f;    // world units across a dot, whichever picture it shows
    float popSeconds = 0.3f; // a filling dot's pop
    float popScale = 1.6f;   // its size at the start of the pop

    void LateUpdate() override;

    // As last shown.
    int shownCount() const { return shown_; }
    int filledCount() const { return filled_; }

private:
    int shown_ = 0;
    int filled_ = 0;
    std::vector<float> popLeft_; // seconds of pop left, by dot
};
