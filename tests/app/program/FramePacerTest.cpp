// The windowed loop's pacing: how many fixed game steps a shown frame gets for the time since the
// last one, and when the loop must sleep because presenting did not wait for the display.

#include "app/program/FramePacer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

constexpr double step = 1.0 / 60;

std::vector<int> stepsFor(FramePacer& pacer, const std::vector<double>& elapsed) {
    std::vector<int> out;
    for (double e : elapsed)
        out.push_back(pacer.stepsFor(e));
    return out;
}

TEST(FramePacer, StepsFollowTheWallClockWithoutTurningJitterIntoUnevenMotion) {
    struct Case {
        const char* what;
        std::vector<double> elapsed;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"a 60 Hz display: one step a frame", {step, step, step, step}, {1, 1, 1, 1}},
        {"frames a little early and late still get one each",
         {0.9 * step, 1.1 * step, 0.85 * step, 1.15 * step, 1.2 * step, 0.8 * step},
         {1, 1, 1, 1, 1, 1}},
        {"a slow frame is caught up", {step, 2 * step, 3 * step, step}, {1, 2, 3, 1}},
        {"a stall gets a few catch-up steps, the rest is let go",
         {step, 30 * step, step, step},
         {1, 4, 1, 1}},
        {"a 120 Hz display: a step every other frame",
         {step / 2, step / 2, step / 2, step / 2, step / 2, step / 2},
         {0, 1, 0, 1, 0, 1}},
        {"a clock that went backwards counts as no time", {-1, step}, {0, 1}},
    };
    for (const Case& c : cases) {
        FramePacer pacer(step, step, true);
        EXPECT_EQ(stepsFor(pacer, c.elapsed), c.steps) << c.what;
    }
}

TEST(FramePacer, GameTimeKeepsUpWithFasterDisplaysAndFollowsNearlyMatchingOnes) {
    struct Case {
        double hz;
        int steps; // over 100 s of frames
    };
    const Case cases[] = {
        {144, 6000},
        {75, 6000},
        {120, 6000},
        // Within 1% of the game's rate: one step per refresh, the game on the display's time.
        {59.94, 5994},
        {60.5, 6050},
    };
    for (const Case& c : cases) {
        FramePacer pacer(step, 1 / c.hz, true);
        std::vector<double> elapsed(static_cast<std::size_t>(c.hz * 100), 1 / c.hz);
        const auto steps = stepsFor(pacer, elapsed);
        EXPECT_NEAR(std::accumulate(steps.begin(), steps.end(), 0), c.steps, 2) << c.hz << " Hz";
        for (int s : steps)
            EXPECT_LE(s, 1) << c.hz << " Hz never needs two steps in a frame";
        if (c.steps != 6000) {
            for (int s : steps)
                ASSERT_EQ(s, 1) << c.hz << " Hz: one step every refresh";
        }
    }
}

TEST(FramePacer, ARestartForgetsTheTimeOwed) {
    // An early frame leaves time owed, which the frame after next makes up...
    FramePacer kept(step, step, true);
    EXPECT_EQ(stepsFor(kept, {0.7 * step, step, 0.7 * step}), (std::vector<int>{0, 1, 1}));
    // ...unless the loop starts afresh in between (it was paused).
    FramePacer restarted(step, step, true);
    EXPECT_EQ(restarted.stepsFor(0.7 * step), 0);
    restarted.restart();
    EXPECT_EQ(stepsFor(restarted, {step, 0.7 * step}), (std::vector<int>{1, 0}));
}

TEST(FramePacer, SleepsOnlyWhenPresentingDoesNotWaitForTheDisplay) {
    // Vsync that holds: presenting takes about a refresh, the loop never sleeps.
    FramePacer held(step, step, true);
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(held.sleepAfter(0.95 * step), 0);
    EXPECT_TRUE(held.vsyncHolds());

    // Vsync asked for but not holding (a virtual display): after a few quick frames the loop
    // sleeps out each step.
    FramePacer loose(step, step, true);
    double lastSleep = 0;
    for (int k = 0; k < 30; ++k)
        lastSleep = loose.sleepAfter(0.1 * step);
    EXPECT_FALSE(loose.vsyncHolds());
    EXPECT_NEAR(lastSleep, 0.9 * step, 1e-9);

    // No vsync at all: sleeps from the first frame, never past the step.
    FramePacer none(step, step, false);
    EXPECT_NEAR(none.sleepAfter(0.25 * step), 0.75 * step, 1e-9);
    EXPECT_EQ(none.sleepAfter(2 * step), 0);
}

TEST(FramePacer, AKeptFrameSleepsOutItsRefreshAndLeavesTheVsyncAsItWas) {
    // A display a little faster than the game, with a vsync that holds.
    const double refresh = step * 0.8;
    FramePacer held(step, refresh, true);
    for (int k = 0; k < 30; ++k)
        ASSERT_EQ(held.sleepAfter(0.95 * refresh), 0);
    // Frames that were not presented: nothing waited for the display, so the loop sleeps out
    // the refresh, however many come in a row.
    for (int k = 0; k < 100; ++k)
        EXPECT_NEAR(held.sleepAfter(0.05 * refresh, false), 0.95 * refresh, 1e-9) << k;
    EXPECT_TRUE(held.vsyncHolds()) << "quick kept frames are not taken for a vsync that does not wait";
    EXPECT_EQ(held.sleepAfter(0.95 * refresh), 0) << "a presented frame waits on the display again";

    // Without a vsync that holds, a kept frame sleeps out the step, as a drawn one does.
    FramePacer none(step, step, false);
    EXPECT_NEAR(none.sleepAfter(0.05 * step, false), 0.95 * step, 1e-9);
    EXPECT_EQ(none.sleepAfter(2 * step, false), 0) << "never a negative sleep";
}

} // namespace
