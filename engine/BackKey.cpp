#include "engine/BackKey.h"

#include "engine/ports/Input.h"
#include "engine/Engine.h"

namespace engine {

bool BackKey::wentDown() {
    const Input* input = Engine::exists() ? Engine::current().ports().input : nullptr;
    return input && input->backKeyDown();
}

} // namespace engine
