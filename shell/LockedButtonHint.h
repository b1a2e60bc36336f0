#pragma once
// A line that says why a button does nothing: shown in every frame the button cannot be pressed,
// hidden once it can (the consent screen's "tick the box first" beside its accept button). It
// follows the button whoever changes it; it never changes the button.

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Button;
}

class LockedButtonHint : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<LockedButtonHint>& c);

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> hint; // shown while `button` is not pressable

    void OnEnable() override;
    void LateUpdate() override; // after every press of the frame, before it is drawn

private:
    void follow();
};
