#pragma once
// Taps the screen where an object is, as a finger would: at the centre of its control's box (an
// Image, else a Text), else of its collider, else of its sprite, else at its position. The tap
// goes into the headless input and, in the next frame, through the Pointer like any tap, so
// whatever lies on top at that point takes it.

#include "base/Math.h"

namespace engine {
class GameObject;
}
namespace platform {
class HeadlessApplication;
class HeadlessInput;
} // namespace platform

class Finger {
public:
    Finger(platform::HeadlessInput& input, const platform::HeadlessApplication& app)
        : input_(input), app_(app) {}

    // The world point aimed at.
    static engine::Vec2 aimAt(engine::GameObject& obj);
    // Queues a tap there; false when the point is off the screen.
    bool tap(engine::GameObject& obj);

private:
    platform::HeadlessInput& input_;
    const platform::HeadlessApplication& app_;
};
