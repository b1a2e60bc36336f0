#pragma once
// The analytics client of a desktop run: every event is appended to a JSON-lines file in the data
// folder, {"time": <game seconds>, "name": "..."}, flushed line by line so a crash loses nothing,
// and the latest ones (the last `kept`) are held in memory, in order, for the headless driver's
// dump and for tests; the file is the whole record. Safe from any thread: the ad network reports
// from its own.

#include "base/RecentList.h"
#include "platform/Analytics.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct AnalyticsEvent {
    double time = 0; // seconds of game time when it was reported
    std::string name;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class JsonlAnalytics : public Analytics {
public:
    static constexpr const char* fileName = "analytics.jsonl";
    static constexpr std::size_t defaultKept = 1000;

    // An empty path keeps the events in memory only (no usable data folder). A file that cannot
    // be opened is said once in the log, and the events are then kept in memory only.
    explicit JsonlAnalytics(std::filesystem::path file = {}, std::size_t kept = defaultKept);

    void report(const std::string& eventName) override;

    // The loop hands in the game time after every frame, as it does to the engine: events are
    // stamped with it, so a run with the same seed writes the same file. An event from another
    // thread carries the time of the last frame.
    void setGameTime(double seconds) { gameTime_.store(seconds, std::memory_order_relaxed); }

    // The last `kept` events, in the order reported (also the order of the file's lines).
    std::vector<AnalyticsEvent> events() const;
    std::vector<std::string> names() const;
    // The names of the events from position `first` on (none when there are not that many).
    std::vector<std::string> namesFrom(std::size_t first) const;
    bool writesFile() const;

    // One line of the file, without its newline. Texts that are not UTF-8 are written with
    // replacement characters rather than dropped.
    static std::string jsonLine(const AnalyticsEvent& event);

private:
    std::atomic<double> gameTime_{0};
    mutable std::mutex mutex_;
    std::ofstream file_;
    engine::RecentList<AnalyticsEvent> events_;
};

} // namespace platform
