// The analytics client of a desktop run: one JSON line per event, appended and flushed, the same
// events kept in memory in order, from any number of threads.

#include "platform/analytics/JsonlAnalytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::AnalyticsEvent;
using platform::JsonlAnalytics;

// Gives each test a folder of its own and the path of an analytics file inside it, which the test
// hands to JsonlAnalytics. Results are then checked from two sides: lines() reads back what is on
// disk, and the client's events() and names() give what it holds in memory. The file is not
// created here; that is left to the client.
class JsonlFile : public ::testing::Test {
protected:
    JsonlFile() {
        // The process id keeps test programs running side by side apart, and the test's name does
        // so within one program.
        folder =
            fs::temp_directory_path() / ("tinct-analytics-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, and the client appends, so lines left by an earlier run
        // would be counted as this test's.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / JsonlAnalytics::fileName;
    }
    ~JsonlFile() override { fs::remove_all(folder); }

    std::vector<std::string> lines() const {
        // Opened afresh on every call, so it sees only what has reached the file, even while a
        // client still has it open. A file that is not there gives an empty list.
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    fs::path folder, file;
};

TEST_F(JsonlFile, EachEventIsOneLineWithTheGameTimeAndNameWrittenAtOnce) {
    JsonlAnalytics analytics(file);
    ASSERT_TRUE(analytics.writesFile());
    analytics.report("Level Complete");
    // The client is still alive here, so the line cannot owe its presence to the file being
    // closed. The time is 0.0 because none has been set yet.
    EXPECT_EQ(lines(),
              std::vector<std::string>{R"({"time":0.0,"name":"Level Complete"})"}); // flushed already
    analytics.setGameTime(12.5);
    analytics.report("Rate Us Clicked");

    EXPECT_EQ(lines(), (std::vector<std::string>{R"({"time":0.0,"name":"Level Complete"})",
                                                 R"({"time":12.5,"name":"Rate Us Clicked"})"}));
    EXPECT_EQ(analytics.events(),
              (std::vector<AnalyticsEvent>{{0.0, "Level Complete"}, {12.5, "Rate Us Clicked"}}));
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"Level Complete", "Rate Us Clicked"}));
}

TEST_F(JsonlFile, ALaterRunAppendsToTheSameFile) {
    {
        // The block ends the first client before the second opens the file, as two runs one after
        // the other would.
        JsonlAnalytics first(file);
        first.report("Level Complete");
    }
    JsonlAnalytics second(file);
    second.setGameTime(3);
    second.report("Skip Rewarded Video Impression");
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines()[0])["name"], "Level Complete");
    EXPECT_EQ(nlohmann::json::parse(lines()[1])["name"], "Skip Rewarded Video Impression");
    EXPECT_EQ(second.names(), std::vector<std::string>{"Skip Rewarded Video Impression"}); // this run's only
}

TEST_F(JsonlFile, AwkwardNamesStayOneValidLineEach) {
    // A quote, a line break, a tab, a backslash, nothing at all, and bytes that are not UTF-8:
    // each needs escaping or special care in JSON.
    const std::vector<std::string> names = {"Custom Banner Click com.example.\"quoted\"", "two\nlines",
                                            "tab\tand\\backslash", "",
                                            std::string("Custom Int Ad Click bad\xff\xfe utf8")};
    JsonlAnalytics analytics(file);
    for (const auto& n : names)
        analytics.report(n);
    const auto written = lines();
    // An unescaped line break would split its event in two and give 6 lines for 5 names.
    ASSERT_EQ(written.size(), names.size());
    // Leaves out the last name, which does not come back from the file as it was reported.
    for (std::size_t k = 0; k + 1 < names.size(); ++k)
        EXPECT_EQ(nlohmann::json::parse(written[k])["name"], names[k]) << written[k];
    // Bytes that are not UTF-8 are replaced, not allowed to lose the event.
    EXPECT_EQ(nlohmann::json::parse(written.back())["name"], "Custom Int Ad Click bad\uFFFD\uFFFD utf8");
    EXPECT_EQ(analytics.names(), names); // the record keeps the names as reported
}

TEST_F(JsonlFile, EventsFromManyThreadsAreAllKeptWholeAndInEachThreadsOrder) {
    constexpr int threads = 8, perThread = 250;
    // 8 * 250 = 2000 places, so nothing is pushed out and the record can be matched with the file
    // line by line.
    JsonlAnalytics analytics(file, threads * perThread); // the memory keeps them all too
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&analytics, t] {
            for (int k = 0; k < perThread; ++k)
                analytics.report(std::to_string(t) + ":" + std::to_string(k));
        });
    // Sets the time from this thread while the others report, so the two calls must be able to
    // overlap. The times themselves are not checked.
    for (int k = 0; k < 100; ++k)
        analytics.setGameTime(k); // the loop goes on meanwhile
    for (auto& th : pool)
        th.join();

    const auto written = lines();
    const auto record = analytics.names();
    ASSERT_EQ(written.size(), static_cast<std::size_t>(threads * perThread));
    ASSERT_EQ(record.size(), written.size());
    // The number each thread's next event must carry. Threads may interleave freely, but within
    // one thread the numbers must run 0, 1, 2 without gaps.
    std::vector<int> next(threads, 0);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const auto line = nlohmann::json::parse(written[i]); // throws on a torn line
        const std::string name = line["name"];
        // Both orders must agree across threads as well, so writing the line and keeping the event
        // have to happen as one step.
        EXPECT_EQ(name, record[i]) << "the file and the record disagree at " << i;
        // A name such as "3:17" is thread 3, event 17.
        const int t = std::stoi(name.substr(0, name.find(':')));
        const int k = std::stoi(name.substr(name.find(':') + 1));
        EXPECT_EQ(k, next[static_cast<std::size_t>(t)]++) << name;
    }
}

TEST_F(JsonlFile, TheMemoryKeepsTheLatestEventsAndTheFileEveryOne) {
    struct Case {
        std::size_t kept;
        int reported;
    };
    // A small limit that can be followed by hand, and the default one with more events than it
    // holds.
    for (const Case& c : {Case{2, 5}, Case{JsonlAnalytics::defaultKept, 1500}}) {
        SCOPED_TRACE(std::to_string(c.reported) + " events, " + std::to_string(c.kept) + " kept");
        // The client appends, so lines from the case before would be added to this one's.
        fs::remove(file);
        JsonlAnalytics analytics(file, c.kept);
        std::vector<std::string> all;
        for (int k = 0; k < c.reported; ++k) {
            analytics.setGameTime(k);
            analytics.report(all.emplace_back("Level Complete " + std::to_string(k)));
        }
        const auto written = lines();
        ASSERT_EQ(written.size(), all.size()) << "the file loses nothing";
        EXPECT_EQ(nlohmann::json::parse(written.front())["name"], all.front());
        // The last kept names. This needs kept to be no larger than reported, or the range would
        // start before the vector.
        const std::vector<std::string> latest(all.end() - static_cast<std::ptrdiff_t>(c.kept), all.end());
        EXPECT_EQ(analytics.names(), latest);
        const auto events = analytics.events();
        ASSERT_EQ(events.size(), c.kept);
        // The game time equals the event's number, so the oldest one kept has time reported -
        // kept. For 5 events with 2 kept that is 3, with the name "Level Complete 3".
        EXPECT_EQ(events.front(), (AnalyticsEvent{static_cast<double>(c.reported - static_cast<int>(c.kept)),
                                                  latest.front()}));
    }
}

TEST_F(JsonlFile, AFileThatCannotBeOpenedLeavesTheEventsInMemory) {
    // A folder cannot be opened for writing, so this is a dependable way to make the opening fail.
    // Reporting must go on working without the file.
    JsonlAnalytics analytics(folder); // a folder, not a file
    EXPECT_FALSE(analytics.writesFile());
    analytics.report("Level Complete");
    EXPECT_EQ(analytics.names(), std::vector<std::string>{"Level Complete"});
}

// Needs no fixture, since nothing is written to disk. The time is still stamped on the event as it
// is with a file.
TEST(JsonlMemory, NoPathKeepsTheEventsInMemoryOnly) {
    JsonlAnalytics analytics;
    EXPECT_FALSE(analytics.writesFile());
    analytics.setGameTime(0.25);
    analytics.report("150 Rewarded Video Impression");
    EXPECT_EQ(analytics.events(), (std::vector<AnalyticsEvent>{{0.25, "150 Rewarded Video Impression"}}));
}

} // namespace
