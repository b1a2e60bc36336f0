#pragma once
// The analytics client: named events, such as "Level Complete". Safe to call from any thread,
// since the ad network's handlers report from theirs.

#include <string>

namespace platform {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void report(const std::string& eventName) = 0;
};

} // namespace platform
