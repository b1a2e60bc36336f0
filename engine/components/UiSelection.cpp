/*
 * Keeps the selected control in a run-state slot, which select() writes and current() reads
 * through one shared reference.
 */
#include "engine/components/UiSelection.h"

#include "base/RunState.h"

namespace engine {

namespace {
RunStateSlot<UiSelection::RunState> selection("UiSelection");
} // namespace

// Bound to the slot's own value, so the slot must be defined above it.
Ref<GameObject>& UiSelection::selected_ = selection.value.selected;

GameObject* UiSelection::current() {
    return selected_.get();
}

void UiSelection::select(GameObject* control) {
    selected_ = Ref<GameObject>(control);
}

} // namespace engine
