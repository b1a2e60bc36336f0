// The dip sequence of the real dipping object in a game-play scene: the timeline of one dip,
// the refused and silent taps, and taps that overlap a running motion.
//
// The dip is 3 units (0.15 s, 9 frames, at 20 units/s), the pause at the bottom 0.3 s, the
// bounce 0.8 s; the exit is 5 units at 25 (0.2 s), the re-entry 5 units at 20 (0.25 s).

#include "base/RunState.h"
#include "motion/MotionComponents.h"
#include "shell/AppController.h"
#include "support/PuzzleScene.h"

#include <cmath>
#include <map>

namespace puzzletest {
namespace {

using engine::GameObject;
using engine::TweenKind;
using Frames = std::vector<std::uint64_t>;

// What the dipping object did, by frame counted from the first frame of the test's input.
struct Journal {
    Frames paints, bounces, bounceEnds, outOfView, sounds, firstMove;
    std::map<std::string, std::uint64_t> first; // the first frame an observation held
    float highest = -1e9f;
};

class DipControllerTest : public PuzzleScene {
protected:
    DipControllerTest() : PuzzleScene(Motions::Real) {
        registerMotionComponents(engine::classes());
        engine::RunStateRegistry::makeAllFresh();
    }
    ~DipControllerTest() override { engine::RunStateRegistry::makeAllFresh(); }

    // A level with one mask, settled: the recipe painted, the dipping object at rest.
    void SetUp() override {
        loadSettled(3, 11);
        ASSERT_EQ(dipper().worldPosition(), StartingPos);
        ASSERT_FALSE(game.tweens().isBusy(dipper()));
    }

    std::size_t sounds() const {
        return dipper().GetComponent<engine::AudioSource>()->oneShotsPlayed().size();
    }

    // Steps `count` frames; input[f] is 'T' for a tap on the dipping object and 'R' for a press
    // of the reset button, delivered for frame f (frames count from 1).
    Journal run(int count, const std::map<std::uint64_t, char>& input = {}) {
        Journal j;
        std::size_t layerCount = layers().childCount(), soundCount = sounds();
        bool punching = false;
        const engine::Vec3 startedAt = dipper().worldPosition();
        auto note = [&](const std::string& what, std::uint64_t f) { j.first.try_emplace(what, f); };
        for (std::uint64_t f = 1; f <= static_cast<std::uint64_t>(count); ++f) {
            if (auto it = input.find(f); it != input.end()) {
                if (it->second == 'T')
                    tapDipper();
                else
                    EXPECT_TRUE(press(object("Canvas/Reset")));
            }
            frames(1);
            const engine::Vec3 at = dipper().worldPosition();
            j.highest = std::max(j.highest, at.y);
            if (layers().childCount() > layerCount) j.paints.push_back(f);
            layerCount = layers().childCount();
            if (sounds() > soundCount) j.sounds.push_back(f);
            soundCount = sounds();
            const bool nowPunching = game.tweens().isRunning(dipper(), TweenKind::Punch);
            if (nowPunching && !punching) j.bounces.push_back(f - 1); // made on the frame of arrival
            if (!nowPunching && punching) j.bounceEnds.push_back(f);
            punching = nowPunching;
            if (at.y == OutScreenPos.y) j.outOfView.push_back(f);
            if (!(at == startedAt)) note("moved", f);
            if (object("Dipper/Splash")->activeSelf()) note("splash shown", f);
            if (j.first.contains("splash shown") && !object("Dipper/Splash")->activeSelf())
                note("splash hidden", f);
            if (object("Dipper/Drips")->activeSelf()) note("drips shown", f);
            if (j.first.contains("drips shown") && !object("Dipper/Drips")->activeSelf())
                note("drips hidden", f);
            if (!j.paints.empty() && at.y > MoveDownPos.y) note("rising", f);
            if (resetPulsing()) note("judged", f);
            if (controller().FrameMaskApplyObjlist.empty()) note("masks released", f);
        }
        return j;
    }
};

TEST_F(DipControllerTest, OneDipFollowsItsTimeline) {
    ASSERT_TRUE(press(maskButton(0))); // a masked first layer: judged wrong, and a mask to release
    const Journal j = run(130, {{1, 'T'}});
    const float d = 3; // from rest to the bottom
    struct Event {
        const char* what;
        float seconds;   // after the tap
        bool shownLater; // a motion that begins at t shows its first step at the end of the next frame
    };
    const Event timeline[] = {
        {"moved", 0, true},
        {"splash shown", 0.05f, false},
        {"judged", d / 20 + 0.1f, false},
        {"drips shown", d / 20 + 0.1f, false},
        {"rising", d / 20 + 0.3f, true},
        {"splash hidden", 2 * d / 20 + 0.3f, false},
        {"masks released", 2 * d / 20 + 1.1f, false},
        {"drips hidden", 2 * d / 20 + 1.6f, false},
    };
    for (const Event& e : timeline) {
        SCOPED_TRACE(e.what);
        ASSERT_TRUE(j.first.contains(e.what));
        const auto expected =
            1 + static_cast<std::uint64_t>(std::lround(e.seconds * 60)) + (e.shownLater ? 1 : 0);
        EXPECT_EQ(j.first.at(e.what), expected);
    }
    EXPECT_EQ(j.sounds, Frames{1});
    EXPECT_EQ(dipper().GetComponent<engine::AudioSource>()->oneShotsPlayed().back(), assets.clip("dip"));
    EXPECT_EQ(j.paints, Frames{1 + 9}) << "at d/20";
    EXPECT_EQ(j.bounces, Frames{1 + 36}) << "at 2d/20 + 0.3 s";
    EXPECT_EQ(j.bounceEnds, Frames{1 + 84});
    EXPECT_EQ(dipper().worldPosition(), StartingPos);
}

TEST_F(DipControllerTest, ATapAfterTheLevelIsWonDoesNothing) {
    GamePlayRegistry::isGameOver = true;
    const Journal j = run(90, {{1, 'T'}});
    EXPECT_TRUE(j.sounds.empty());
    EXPECT_TRUE(j.paints.empty());
    EXPECT_FALSE(j.first.contains("moved"));
    EXPECT_FALSE(j.first.contains("splash shown"));
    EXPECT_FALSE(game.tweens().isBusy(dipper()));
}

TEST_F(DipControllerTest, WithSoundOffADipMovesTheSameAndPlaysNothing) {
    AppController::isSound = false;
    const Journal j = run(90, {{1, 'T'}});
    EXPECT_TRUE(j.sounds.empty());
    EXPECT_EQ(j.paints, Frames{10});
    EXPECT_EQ(j.bounces, Frames{37});
    EXPECT_EQ(j.bounceEnds, Frames{85});
}

// The newest move of the dipping object wins; a punch goes on under a move.
TEST_F(DipControllerTest, OverlappingTapsResolveByTheNewestMove) {
    struct Case {
        const char* name;
        std::map<std::uint64_t, char> input;
        Frames paints, bounces, bounceEnds, outOfView;
    };
    const Case cases[] = {
        {"one undisturbed dip", {{1, 'T'}}, {10}, {37}, {85}, {}},
        {"second tap during the descent: one arrival, one layer", {{1, 'T'}, {5, 'T'}}, {10}, {37}, {85}, {}},
        {"tap during the pause at the bottom: a second layer, one bounce",
         {{1, 'T'}, {15, 'T'}},
         {10, 16},
         {37},
         {85},
         {}},
        {"tap during the ascent: no bounce for it, down again from its height",
         {{1, 'T'}, {31, 'T'}},
         {10, 34},
         {61},
         {109},
         {}},
        {"tap during the bounce: the bounce plays out under the new dip",
         {{1, 'T'}, {50, 'T'}},
         {10, 59},
         {37, 86},
         {85, 134},
         {}},
        {"two resets in a row: one exit, one re-entry", {{1, 'R'}, {4, 'R'}}, {}, {27}, {75}, {12}},
        {"tap during the exit: it dips from where it is and never leaves the screen",
         {{1, 'R'}, {5, 'T'}},
         {21},
         {48},
         {96},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::size_t taps = 0;
        for (auto& [f, what] : c.input)
            taps += what == 'T';
        const Journal j = run(150, c.input);
        EXPECT_EQ(j.paints, c.paints);
        EXPECT_EQ(j.bounces, c.bounces);
        EXPECT_EQ(j.bounceEnds, c.bounceEnds);
        EXPECT_EQ(j.outOfView, c.outOfView);
        EXPECT_EQ(j.sounds.size(), taps) << "every accepted tap sounds";
        EXPECT_EQ(dipper().worldPosition(), StartingPos);
        EXPECT_FALSE(game.tweens().isBusy(dipper()));
        if (c.outOfView.empty()) {
            EXPECT_LT(j.highest, OutScreenPos.y);
        }
    }
}

// The reset button stops the drips and sends the dipping object out of view and back.
TEST_F(DipControllerTest, AResetStopsTheDripsAndTakesTheObjectOutAndBack) {
    object("Dipper/Drips")->SetActive(true);
    ASSERT_TRUE(press(object("Canvas/Reset")));
    EXPECT_FALSE(object("Dipper/Drips")->activeSelf());
    const Journal j = run(90);
    EXPECT_EQ(j.outOfView, Frames{12}) << "5 units at 25";
    EXPECT_EQ(j.bounces, Frames{27}) << "back 0.25 s later, and it bounces";
    EXPECT_EQ(dipper().worldPosition(), StartingPos);
    EXPECT_FALSE(game.tweens().isBusy(dipper()));
    EXPECT_TRUE(j.paints.empty());
}

TEST_F(DipControllerTest, ATapDuringTheEntranceDipsFromWhereTheObjectIs) {
    load(3, 11);
    // The entrance: 6 units down at 20 from the start step on frame 1, so 18 frames. A tap on
    // frame 10 meets it 3 units above rest.
    const Journal j = run(130, {{10, 'T'}});
    EXPECT_EQ(j.paints, Frames{28});
    EXPECT_EQ(j.bounces, Frames{55}) << "no bounce for the cancelled entrance";
    EXPECT_EQ(j.bounceEnds, Frames{103});
    EXPECT_EQ(dipper().worldPosition(), StartingPos);
}

TEST_F(DipControllerTest, TheEntranceComesToRestAndBounces) {
    load(3, 11);
    const Journal j = run(80);
    EXPECT_EQ(j.bounces, Frames{19});
    EXPECT_EQ(j.bounceEnds, Frames{67});
    EXPECT_TRUE(j.paints.empty());
    EXPECT_EQ(dipper().worldPosition(), StartingPos);
}

} // namespace
} // namespace puzzletest
