/*
 * ToggleClicked flips each target from its own current state, so the two agree only if the scene
 * starts them matching: mark hidden and button locked become mark shown and button pressable. If
 * one target is missing, the other still flips.
 */
#include "shell/toggleOnOff.h"

#include "base/RunState.h"
#include "engine/components/Button.h"

namespace {
engine::RunStateSlot<toggleOnOff::RunState> consentToggles("toggleOnOff");
} // namespace

bool& toggleOnOff::isAgeToggled = consentToggles.value.isAgeToggled;
bool& toggleOnOff::isPrivacyToggled = consentToggles.value.isPrivacyToggled;

void toggleOnOff::Describe(engine::ClassBuilder<toggleOnOff>& c) {
    c.field("isAgeToggle", &toggleOnOff::isAgeToggle)
        .field("myToggle", &toggleOnOff::myToggle)
        .field("accepted", &toggleOnOff::accepted)
        .op("ToggleClicked", &toggleOnOff::ToggleClicked);
}

void toggleOnOff::ToggleClicked() {
    if (myToggle) myToggle->SetActive(!myToggle->activeSelf());
    if (accepted) accepted->interactable = !accepted->interactable;
}
