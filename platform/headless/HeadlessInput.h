#pragma once
// Input with no device: a test or the scripted driver presses the back key and taps the screen,
// and the presses count for the frame that begins next.

#include "platform/Input.h"

#include <vector>

namespace platform {

class HeadlessInput : public Input {
public:
    void pressBack() { queuedBack_ = true; }
    void tap(ScreenPoint point) { queuedTaps_.push_back(point); }

    void beginFrame() override;
    bool backKeyDown() const override { return backDown_; }
    const std::vector<ScreenPoint>& taps() const override { return taps_; }

private:
    bool queuedBack_ = false, backDown_ = false;
    std::vector<ScreenPoint> queuedTaps_, taps_;
};

} // namespace platform
