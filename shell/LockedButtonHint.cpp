/*
 * Compares the hint's active state with the button's on enabling and in each LateUpdate, calling
 * SetActive only when they differ.
 */
#include "shell/LockedButtonHint.h"

#include "engine/components/Button.h"

void LockedButtonHint::Describe(engine::ClassBuilder<LockedButtonHint>& c) {
    c.field("button", &LockedButtonHint::button).field("hint", &LockedButtonHint::hint);
}

void LockedButtonHint::OnEnable() {
    follow();
}

void LockedButtonHint::LateUpdate() {
    follow();
}

void LockedButtonHint::follow() {
    if (!hint) return;
    // A button that is gone counts as unlocked, which hides the hint.
    const bool locked = button.live() && !button->interactable;
    if (hint->activeSelf() != locked) hint->SetActive(locked);
}
