/*
 * Makes the queued presses this frame's input, replacing the last frame's.
 */
#include "platform/headless/HeadlessInput.h"

namespace platform {

void HeadlessInput::beginFrame() {
    adTaps_.clear();
    backDown_ = false;
    if (queuedBack_) {
        const AdOverlay::Part pressed = adOverlay_.backKeyPart();
        if (pressed == AdOverlay::Part::Game)
            backDown_ = true;
        else
            adTaps_.push_back(pressed);
    }
    queuedBack_ = false;
    taps_.swap(queuedTaps_);
    // After the swap this holds the last frame's taps, which must not come round again.
    queuedTaps_.clear();
}

} // namespace platform
