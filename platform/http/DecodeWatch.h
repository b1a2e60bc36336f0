#pragma once
// What a decode looks at as it goes, at every row and every call the decoder makes back: the
// client's stop flag and the decode's deadline. Either ends it within a row's time.

#include "platform/http/PictureDecoder.h"

namespace platform {

class DecodeWatch {
public:
    explicit DecodeWatch(const DecodeLimits& limits) : stop_(limits.stop), deadline_(limits.deadline) {}

    // Null while the decode may go on; else why it ends now ("cancelled", or its time is up).
    const char* interruption() const;

    static constexpr const char* cancelled = "cancelled";
    static constexpr const char* tooLong = "the picture took longer than its time to decode";

private:
    const std::atomic<bool>* stop_;
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace platform
