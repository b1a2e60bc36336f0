#pragma once
// The ad network's events. The network may call these handlers on ANY thread, outside the frame
// loop, even after the ad object has been let go of. A handler must therefore only write atomic
// flags, log (engine::log is thread-safe) and report analytics; it never touches a scene object or
// the engine, and captures nothing that can die before the process does. An empty handler is
// skipped.

#include <functional>
#include <string>

namespace platform {

// Events of a banner and of an interstitial.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

// What the network says the viewer earned; the game pays its own rewards whatever this says.
struct Reward {
    std::string type;
    double amount = 0;
};

struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(const Reward& reward)> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

} // namespace platform
