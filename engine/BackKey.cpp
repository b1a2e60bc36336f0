/*
 * Reports the back key's press, or false without an engine or an input port.
 */
#include "engine/BackKey.h"

#include "engine/Engine.h"
#include "engine/ports/Input.h"

namespace engine {

bool BackKey::wentDown() {
    const Input* input = Engine::exists() ? Engine::current().ports().input : nullptr;
    return input && input->backKeyDown();
}

} // namespace engine
