/*
 * Runs a control's operation on its target, or logs one line when that is gone.
 */
#include "engine/Binding.h"

#include "base/Log.h"
#include "engine/GameObject.h"

namespace engine {

void Binding::fire() const {
    Component* c = target.get();
    if (!c || c->isDestroyed()) {
        log::info("control: the target of '", op, "' is gone");
        return;
    }
    c->Call(op, arg);
}

} // namespace engine
