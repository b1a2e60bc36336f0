#pragma once
// The ad network's events. The network may call these handlers on ANY thread, outside the frame
// loop, even after the ad object has been let go of. A handler must therefore never touch a scene
// object, the engine or the game's state, and capture nothing that can die before the process
// does: the game's handlers only post what they heard to a queue that the main thread takes at the
// start of its next frame. An empty handler is skipped.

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

    bool operator==(const Reward&) const = default;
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
