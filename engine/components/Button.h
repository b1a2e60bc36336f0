#pragma once
// A pressable interface control. A press selects the control and then runs its bindings in order,
// only while the button is interactable and its object active. A finger's tap on it (see Pointer)
// is a press.

#include "engine/Binding.h"
#include "engine/Component.h"

#include <functional>
#include <vector>

namespace engine {

class Button : public Component {
public:
    static void Describe(ClassBuilder<Button>& c);

    bool interactable = true; // false: shown as not pressable, and presses do nothing
    std::vector<Binding> onClick;

    // True when the press was taken (the bindings ran).
    bool press();

    void OnTap() override { press(); }

    // Told of every press taken, just before its bindings run; one watcher at a time, none when
    // empty. Random play keeps its account of the diamonds by it.
    using PressWatcher = std::function<void(const Button&)>;
    static void watchPresses(PressWatcher watcher);
};

} // namespace engine
