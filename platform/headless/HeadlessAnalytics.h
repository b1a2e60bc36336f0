#pragma once
// An analytics client with no service behind it: each event goes to the log and into a record
// that tests read. Safe from any thread.

#include "platform/Analytics.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform {

class HeadlessAnalytics : public Analytics {
public:
    void report(const std::string& eventName) override;
    // Every event so far, in the order they arrived.
    std::vector<std::string> events() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

} // namespace platform
