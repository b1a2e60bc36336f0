#pragma once
// What a download that broke one of its limits says, in the same words from every client:
// "more than 1048576 bytes", "not done within 30 s", "too slow (less than 100 bytes/s for 10 s)".

#include "platform/http/HttpLimits.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace platform {

class DownloadFault {
public:
    static std::string overBytes(std::size_t cap) { return "more than " + std::to_string(cap) + " bytes"; }
    static std::string notDoneWithin(const HttpLimits& limits) {
        return "not done within " + seconds(limits.totalTimeout);
    }
    static std::string noConnectionWithin(const HttpLimits& limits) {
        return "no connection within " + seconds(limits.connectTimeout);
    }
    static std::string tooSlow(const HttpLimits& limits) {
        return "too slow (less than " + std::to_string(limits.lowSpeedBytes) + " bytes/s for " +
               std::to_string(limits.lowSpeedSeconds) + " s)";
    }
    static std::string serverAnswered(long status) { return "the server answered " + std::to_string(status); }
    static std::string outOfMemory() { return "not enough memory for the download"; }

    // "10 s", or "1500 ms" for a time that is not whole seconds.
    static std::string seconds(std::chrono::milliseconds ms) {
        if (ms.count() % 1000 == 0) return std::to_string(ms.count() / 1000) + " s";
        return std::to_string(ms.count()) + " ms";
    }
};

} // namespace platform
