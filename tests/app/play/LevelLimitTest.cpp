// The built-in player's limits on one level: its time grows with every dip made, so a level
// played with many mistakes is given the time its dips take; and a level that takes more dips
// than any winnable one would is given up, whatever the time.

#include "app/play/LevelLimit.h"

#include <gtest/gtest.h>

namespace {

struct TimeCase {
    int layers, dips;
    double seconds;
};

class LevelLimitTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(LevelLimitTime, ABaseAndTenSecondsForEachDipUpToTheCountOfDips) {
    const TimeCase& c = GetParam();
    EXPECT_DOUBLE_EQ(LevelLimit{c.layers}.seconds(c.dips), c.seconds)
        << c.layers << " layers, " << c.dips << " dips";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelLimitTime,
    ::testing::Values(TimeCase{1, 0, 60}, TimeCase{1, 1, 70}, TimeCase{4, 6, 120},
                      TimeCase{4, 88, 940}, // the most dips a level took in 40 runs of 300 levels
                      TimeCase{4, 160, 1660}, TimeCase{4, 500, 1660}, // no more time past the dips
                      TimeCase{1, 40, 460}, TimeCase{1, 41, 460},
                      TimeCase{0, 3, 90}, // no recipe yet: taken as one layer
                      TimeCase{2, -1, 60}));

TEST(LevelLimit, DipsMadeAlwaysBuyMoreTimeThanTheyTake) {
    // A wrong dip and the reset after it take about 3.5 s of game time: each dip must buy more,
    // or a slow level runs out of time before it runs out of dips.
    constexpr double slowDip = 3.5;
    for (int layers = 1; layers <= 4; ++layers) {
        const LevelLimit limit{layers};
        for (int dips = 0; dips <= limit.maxDips(); ++dips)
            EXPECT_GT(limit.seconds(dips), dips * slowDip) << layers << " layers, " << dips << " dips";
    }
}

TEST(LevelLimit, TheCountOfDipsGrowsWithTheLayersAndNamesBothLimits) {
    EXPECT_EQ(LevelLimit{1}.maxDips(), 40);
    EXPECT_EQ(LevelLimit{4}.maxDips(), 160);
    EXPECT_EQ(LevelLimit{4}.describeDips(), "160 dips (40 for each of its 4 layers)");
    EXPECT_EQ(LevelLimit{1}.describeDips(), "40 dips (40 for each of its 1 layer)");
    EXPECT_EQ(LevelLimit{3}.describeTime(5), "110 s of game time (60 s and 10 s for each of its 5 dips)");
    EXPECT_EQ(LevelLimit{1}.describeTime(1), "70 s of game time (60 s and 10 s for each of its 1 dip)");
    EXPECT_EQ(LevelLimit{1}.describeTime(50), "460 s of game time (60 s and 10 s for each of its 40 dips)");
}

} // namespace
