#pragma once
// A control's call of a component operation, set in a scene file: a button press runs
// `op` on `target`, with an optional argument (an object, for the controls that pass one).

#include "engine/ClassInfo.h"
#include "engine/Component.h"

#include <string>

namespace engine {

struct Binding {
    Ref<Component> target;
    std::string op;
    OpArg arg;

    void fire() const; // a missing target or unknown operation logs one line and does nothing
};

} // namespace engine
