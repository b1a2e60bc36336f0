/*
 * Answers cancelled rather than tooLong when both hold.
 */
#include "platform/http/DecodeWatch.h"

namespace platform {

const char* DecodeWatch::interruption() const {
    if (stop_ && stop_->load(std::memory_order_acquire)) return cancelled;
    // A deadline of max() never expires, so the clock is not read.
    if (deadline_ != std::chrono::steady_clock::time_point::max() &&
        std::chrono::steady_clock::now() >= deadline_)
        return tooLong;
    return nullptr;
}

} // namespace platform
