#include "engine/BackKey.h"

#include "platform/Input.h"
#include "platform/Services.h"

namespace engine {

bool BackKey::wentDown() {
    const platform::Input* input = platform::services().input;
    return input && input->backKeyDown();
}

} // namespace engine
