#pragma once
// Input with no device: a test or the scripted driver presses the back key and taps the screen,
// and the presses count for the frame that begins next.

#include "engine/ports/Input.h"

#include <vector>

namespace platform {

class HeadlessInput : public engine::Input {
public:
    void pressBack() { queuedBack_ = true; }
    void tap(engine::ScreenPoint point) { queuedTaps_.push_back(point); }

    void beginFrame() override;
    bool backKeyDown() const override { return backDown_; }
    const std::vector<engine::ScreenPoint>& taps() const override { return taps_; }

private:
    bool queuedBack_ = false, backDown_ = false;
    std::vector<engine::ScreenPoint> queuedTaps_, taps_;
};

} // namespace platform
