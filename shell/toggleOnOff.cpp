/*
 * Each tap inverts current states rather than setting them, so the scene must start the pair
 * matching: tick hidden with button disabled, or both on.
 */
#include "shell/toggleOnOff.h"

#include "engine/components/Button.h"

bool toggleOnOff::isAgeToggled = false;
bool toggleOnOff::isPrivacyToggled = false;

void toggleOnOff::Describe(engine::ClassBuilder<toggleOnOff>& c) {
    c.field("isAgeToggle", &toggleOnOff::isAgeToggle)
        .field("myToggle", &toggleOnOff::myToggle)
        .field("accepted", &toggleOnOff::accepted)
        .op("ToggleClicked", &toggleOnOff::ToggleClicked);
}

void toggleOnOff::ToggleClicked() {
    // A missing reference skips only its own flip.
    if (myToggle) myToggle->SetActive(!myToggle->activeSelf());
    if (accepted) accepted->interactable = !accepted->interactable;
}
