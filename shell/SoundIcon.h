#pragma once
// The sound button's glyph follows the sound switch: a speaker while sound is on, a crossed
// speaker while it is off, so the state reads without telling grey from white.

#include "engine/Assets.h"
#include "engine/Component.h"

#include <memory>

class SoundIcon : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<SoundIcon>& c);

    std::shared_ptr<engine::Sprite> onSprite;
    std::shared_ptr<engine::Sprite> offSprite;

    void LateUpdate() override;
};
