#pragma once
// The consent screen's toggle: each tap flips its tick mark and whether the accept button can be
// pressed, so the two always go together. Nothing is stored.

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Button;
}

class toggleOnOff : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<toggleOnOff>& c);

    bool isAgeToggle = false; // set on the scene; nothing reads it
    // Untouched at every launch.
    struct RunState {
        bool isAgeToggled = false;
        bool isPrivacyToggled = false;

        bool operator==(const RunState&) const = default;
    };
    static bool& isAgeToggled;
    static bool& isPrivacyToggled;
    engine::Ref<engine::GameObject> myToggle; // the tick mark
    engine::Ref<engine::Button> accepted;     // the consent panel's accept button

    void ToggleClicked();
};
