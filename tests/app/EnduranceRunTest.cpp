// A shorter endurance run of the real game: the built-in player plays thirty levels with a wrong
// dip one time in five, and every level starts with the same counts of scene objects, timed
// calls, routines and tweens as the first (the long run, over a thousand levels with the memory
// check on top, is scripts/endurance.sh). Ten frames a second keep it short; the levels play out
// in the same game time.

#include "support/RunTinct.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(TinctEndurance, ThirtyLevelsEachStartWithWhatTheFirstStartedWith) {
    constexpr int levels = 30;
    test::ScratchFolder data;
    const auto run =
        test::runTinct({"--headless", "--autoplay", std::to_string(levels), "--mistakes", "0.2", "--seed",
                        "3", "--fps", "10", "--level-lines", "--data-dir", data.str()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("level lines:"), std::string::npos) << run.output;

    // "level L starts: objects O, timers T, routines R, tweens W, heap H, peak rss P"
    std::vector<std::string> censuses;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find(" starts: ");
        if (!line.starts_with("level ") || at == std::string::npos) continue;
        EXPECT_EQ(line.substr(0, at), "level " + std::to_string(censuses.size() + 1)) << line;
        censuses.push_back(line.substr(at, line.find(", heap ") - at));
    }
    ASSERT_EQ(censuses.size(), static_cast<std::size_t>(levels) + 1) << run.output;
    EXPECT_NE(censuses.front().find("objects "), std::string::npos) << censuses.front();
    for (const std::string& census : censuses)
        EXPECT_EQ(census, censuses.front());
    EXPECT_NE(run.output.find("level " + std::to_string(levels) + " solved"), std::string::npos)
        << run.output;
}

} // namespace
