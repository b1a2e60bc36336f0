/*
 * Appends each event name to a list under a mutex, then logs it unlocked; readers get a copy taken
 * under that mutex.
 */
#include "platform/headless/HeadlessAnalytics.h"

#include "engine/Log.h"

namespace platform {

void HeadlessAnalytics::report(const std::string& eventName) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(eventName);
    }
    engine::log::info("analytics: ", eventName);
}

std::vector<std::string> HeadlessAnalytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

} // namespace platform
