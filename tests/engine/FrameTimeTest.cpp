// One clock: every wait is a number of whole frames, counted once, so timelines land on the same
// frame at any frame rate and never drift over a long run.

#include "Probe.h"

#include "engine/FrameTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Wait {
    double seconds;
    int fps;
    std::uint64_t frames;
};

class FramesIn : public testing::TestWithParam<Wait> {};

TEST_P(FramesIn, IsTheNearestFrameWhenWithinATenThousandthElseTheNextOne) {
    const Wait& w = GetParam();
    EXPECT_EQ(engine::framesIn(w.seconds, 1.0 / w.fps), w.frames) << w.seconds << " s at " << w.fps << " fps";
}

INSTANTIATE_TEST_SUITE_P(Waits, FramesIn,
                         testing::Values(Wait{1.1, 50, 55}, Wait{0.1, 60, 6}, Wait{double(0.1f), 60, 6},
                                         Wait{double(1.1f), 50, 55}, Wait{0.01, 60, 1}, Wait{0.11, 60, 7},
                                         Wait{0.5, 60, 30}, Wait{2.0, 30, 60}, Wait{1.0 / 60 + 1e-3, 60, 2},
                                         Wait{0, 60, 0}, Wait{-1, 60, 0}, Wait{86400, 1000, 86400000}));

TEST(FramesIn, NoFrameLengthOrNoTimeIsNoFrames) {
    EXPECT_EQ(engine::framesIn(1, 0), 0u);
    EXPECT_EQ(engine::framesIn(1, -1), 0u);
    EXPECT_EQ(engine::framesIn(std::nan(""), 1.0 / 60), 0u);
}

class Clock : public ::testing::Test, public test::EngineFixture {};

// Game time is the frame count times the frame length, not a sum that drifts.
TEST_F(Clock, TimeIsFramesTimesTheStepAtAnyRate) {
    for (int fps : {60, 50, 30, 144}) {
        engine::Engine& e = engine;
        e.setFrameSeconds(1.0 / fps);
        const std::uint64_t from = e.frame();
        const double start = e.time();
        for (int k = 0; k < 10 * fps; ++k)
            e.step();
        EXPECT_EQ(e.frame() - from, std::uint64_t(10 * fps));
        EXPECT_NEAR(e.time() - start, 10.0, 1e-9) << fps << " fps";
    }
}

// A call every 0.1 s fires every sixth frame at 60 fps for as long as the run lasts.
TEST_F(Clock, ARepeatingCallKeepsItsFrameForThousandsOfRepeats) {
    auto obj = std::make_unique<engine::GameObject>("P");
    test::Probe* p = probe(*obj, "p");
    engine.adopt(std::move(obj));
    p->InvokeRepeating("Ping", 0.1f, 0.1f);
    std::vector<std::uint64_t> at;
    for (int f = 0; f < 6000; ++f) {
        engine.step();
        for (const auto& line : take())
            if (line == "p.Ping") at.push_back(engine.frame());
    }
    ASSERT_EQ(at.size(), 1000u);
    for (std::size_t k = 0; k < at.size(); ++k)
        ASSERT_EQ(at[k], 6 * (k + 1)) << "repeat " << k;
}

// At 50 fps a call 1.1 s away comes on frame 55, and a 1.1 s wait of a tween's delay ends there too.
TEST_F(Clock, ADelayAtFiftyFramesASecondEndsOnItsFrame) {
    engine.setFrameSeconds(1.0 / 50);
    auto obj = std::make_unique<engine::GameObject>("P");
    test::Probe* p = probe(*obj, "p");
    engine::GameObject* moved = engine.adopt(std::move(obj));
    p->Invoke("Ping", 1.1f);
    engine::tween::move(*moved, {10, 0, 0}, 1000).delay(1.1f);
    int calledAt = -1, movedAt = -1;
    for (int f = 1; f <= 60; ++f) {
        engine.step();
        for (const auto& line : take())
            if (line == "p.Ping") calledAt = f;
        if (movedAt < 0 && moved->worldPosition().x > 0) movedAt = f;
    }
    EXPECT_EQ(calledAt, 55);
    EXPECT_EQ(movedAt, 56); // a tween moves for the whole of its first frame: it starts once 1.1 s are over
}

} // namespace
