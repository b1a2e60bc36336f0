#include "engine/components/Button.h"

#include "engine/components/UiSelection.h"

namespace engine {

namespace {

Button::PressWatcher& pressWatcher() {
    static Button::PressWatcher watcher;
    return watcher;
}

} // namespace

void Button::watchPresses(PressWatcher watcher) {
    pressWatcher() = std::move(watcher);
}

void Button::Describe(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

bool Button::press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    UiSelection::select(gameObject());
    if (const PressWatcher& watcher = pressWatcher()) watcher(*this);
    // A binding may change this button's list (or destroy it); run the list as it was pressed.
    const std::vector<Binding> bindings = onClick;
    for (const Binding& b : bindings)
        b.fire();
    return true;
}

} // namespace engine
