#pragma once
// The device's back key (escape on a desktop), for components: whether it went down in this
// frame. False when the platform has no input.

namespace engine {

class BackKey {
public:
    static bool wentDown();
};

} // namespace engine
