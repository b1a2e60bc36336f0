/*
 * Keeps one selection for the whole program, replaced by each call to select.
 */
#include "engine/components/UiSelection.h"

namespace engine {

Ref<GameObject> UiSelection::selected_;

GameObject* UiSelection::current() {
    return selected_.get();
}

void UiSelection::select(GameObject* control) {
    selected_ = Ref<GameObject>(control);
}

} // namespace engine
