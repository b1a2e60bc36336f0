/*
 * Stamps each reported event with the current game time and stores it twice: as one JSON line in
 * an optional append-only file, and in a bounded list in memory. Both writes happen under one
 * lock, which the readers also take, so callers get copies and never see the list mid-change.
 */
#include "platform/analytics/JsonlAnalytics.h"

#include "base/Log.h"

#include <nlohmann/json.hpp>

namespace platform {

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, std::size_t kept) : events_(kept) {
    if (file.empty()) return;
    file_.open(file, std::ios::out | std::ios::app);
    if (!file_)
        engine::log::info("analytics: cannot append to ", file.string(), "; events are kept in memory only");
}

std::string JsonlAnalytics::jsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    // An ordered object keeps insertion order, so "time" precedes "name" in the line.
    line["time"] = event.time;
    line["name"] = event.name;
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonlAnalytics::report(const std::string& eventName) {
    {
        // The file's lines stay in the order of the list.
        std::lock_guard lock(mutex_);
        AnalyticsEvent event{gameTime_.load(std::memory_order_relaxed), eventName};
        // Once a write fails, the stream stays in its failed state and later events go to memory
        // only.
        if (file_.is_open() && file_) file_ << jsonLine(event) << '\n' << std::flush;
        events_.push(std::move(event));
    }
    engine::log::info("analytics: ", eventName);
}

std::vector<AnalyticsEvent> JsonlAnalytics::events() const {
    std::lock_guard lock(mutex_);
    return events_.items();
}

std::vector<std::string> JsonlAnalytics::names() const {
    return namesFrom(0);
}

std::vector<std::string> JsonlAnalytics::namesFrom(std::size_t first) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    // A `first` at or past the size skips the loop and gives an empty result.
    for (std::size_t k = first; k < events_.size(); ++k)
        out.push_back(events_[k].name);
    return out;
}

bool JsonlAnalytics::writesFile() const {
    std::lock_guard lock(mutex_);
    return file_.is_open() && file_.good();
}

} // namespace platform
