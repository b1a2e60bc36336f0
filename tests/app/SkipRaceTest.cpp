// Racing the skip-by-diamonds button through the real binary, as a quick or impatient player
// would: two taps in one frame, two presses within the second before the reload, Home or the back
// key right after a skip, and a skip in the two seconds between the winning dip and the panel.
// After the run has ended, the store it leaves must hold exactly one payment and one raise for
// an accepted skip, and nothing for a refused one.

#include "platform/store/SqlitePreferenceStore.h"
#include "support/RunTinct.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

constexpr int price = 200;

struct Race {
    const char* name;
    const char* moves;  // script lines, played from the first level's start
    bool skipTaken;     // with enough diamonds, the skip is paid
    bool levelWonFirst; // the level was won before the skip was pressed
};

const Race races[] = {
    {"TwoTapsInOneFrame", "tap skip-diamonds\ntap skip-diamonds\nwait 2\n", true, false},
    {"TwoPressesWithinTheSecond", "press skip-diamonds\nwait 0.5\npress skip-diamonds\nwait 2\n", true,
     false},
    {"SkipThenHome", "press skip-diamonds\nwait 0.5\npress home\nwait 1\n", true, false},
    {"SkipThenBack", "press skip-diamonds\nwait 0.5\nback\nframes 5\n", true, false},
    // The dip ends before the panel shows: the level is won, the skip must not be taken.
    {"SkipAfterTheWinningDip",
     "dip\nexpect ui.levelCompleteShown == false\npress skip-diamonds\nwait 3\n"
     "expect ui.levelCompleteShown == true\n",
     false, true},
};

class SkipRace : public testing::TestWithParam<std::tuple<Race, int>> {};

TEST_P(SkipRace, LeavesOnePaymentAndOneRaiseOrNone) {
    const auto& [race, balance] = GetParam();
    test::ScratchFolder scratch;
    const auto data = scratch / "data";
    const auto script = scratch / "race.tinct";
    test::writeFile(script, "set-pref Accepted int 1\n"
                            "set-pref Diamonds int " +
                                std::to_string(balance) +
                                "\n"
                                "wait 2.2\n" // the play button fades in before it can be pressed
                                "press play\n"
                                "wait 1\n" +
                                std::string(race.moves));
    const test::Run run = test::runTinct(
        {"--headless", "--seed", "1", "--data-dir", data.string(), "--script", script.string()});
    ASSERT_EQ(run.status, 0) << run.output;

    const bool paid = race.skipTaken && balance >= price;
    const int level = 1 + (paid || race.levelWonFirst ? 1 : 0);
    auto store = platform::SqlitePreferenceStore::open(data / "prefs.sqlite");
    EXPECT_EQ(store->getInt("Diamonds"), paid ? balance - price : balance);
    EXPECT_EQ(store->getInt("Level"), level);
}

std::string caseName(const testing::TestParamInfo<std::tuple<Race, int>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Balances, SkipRace,
                         testing::Combine(testing::ValuesIn(races), testing::Values(0, 199, 200, 201, 400)),
                         caseName);

} // namespace
