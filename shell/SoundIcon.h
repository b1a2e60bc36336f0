#pragma once
// The sound button's glyph follows the sound switch: a speaker while sound is on, a crossed
// speaker while it is off, so the state reads without telling grey from white. The menu's sound
// button and the settings panel's sound row each carry one, so both show the one switch.

#include "engine/Assets.h"
#include "engine/Component.h"

#include <memory>

class SoundIcon : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<SoundIcon>& c);

    std::shared_ptr<engine::Sprite> onSprite;
    std::shared_ptr<engine::Sprite> offSprite;

    // Shown or shown again (a scene's first frame is drawn before its start steps, a panel opened
    // after the switch changed while it was closed): right at once.
    void OnEnable() override;
    void LateUpdate() override;

private:
    void follow();
};
