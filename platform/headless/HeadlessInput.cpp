/*
 * Each new frame takes over the queued presses and drops the old ones.
 */
#include "platform/headless/HeadlessInput.h"

namespace platform {

void HeadlessInput::beginFrame() {
    backDown_ = queuedBack_;
    queuedBack_ = false;
    taps_.swap(queuedTaps_);
    queuedTaps_.clear();
}

} // namespace platform
