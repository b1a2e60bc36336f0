#pragma once
// Input with no device: a test or the scripted driver presses the back key and taps the screen,
// and the presses count for the frame that begins next.
//
// The ad network's full-screen ad lies above the game as in the window (SdlInput): while the
// overlay the driver last gave (setAdOverlay) shows one as a frame begins, the back key pressed for
// that frame goes to the ad, as a tap on its close control (adTaps()), and the game never sees it.

#include "engine/ports/Input.h"
#include "platform/AdOverlay.h"

#include <vector>

namespace platform {

class HeadlessInput : public engine::Input {
public:
    void pressBack() { queuedBack_ = true; }
    void tap(engine::ScreenPoint point) { queuedTaps_.push_back(point); }

    void beginFrame() override;
    bool backKeyDown() const override { return backDown_; }
    const std::vector<engine::ScreenPoint>& taps() const override { return taps_; }

    // What the ad network has over the game now.
    void setAdOverlay(const AdOverlay& overlay) { adOverlay_ = overlay; }
    // The parts of the ad overlay pressed in this frame, oldest first.
    const std::vector<AdOverlay::Part>& adTaps() const { return adTaps_; }

private:
    bool queuedBack_ = false, backDown_ = false;
    std::vector<engine::ScreenPoint> queuedTaps_, taps_;
    AdOverlay adOverlay_;
    std::vector<AdOverlay::Part> adTaps_;
};

} // namespace platform
