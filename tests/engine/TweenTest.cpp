// Tweens driven through a real engine at 60 frames a second: timing by distance and speed,
// one running motion per object and kind, punches on top of moves, drops with destroyed
// objects, and the dip and bucket sequences that lean on those rules.

#include "engine/Tween.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in Vec3's own namespace.
// Failed comparisons then show coordinates.
void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
} // namespace engine

namespace {

using engine::Component;
using engine::GameObject;
using engine::TweenKind;
using engine::Vec3;
using Frames = std::vector<std::uint64_t>;

// Length of one engine step. The frame numbers expected below are seconds divided by this, rounded
// up.
constexpr float dt = 1.0f / 60;

// Lets a component stamp its entries without being handed the fixture's engine.
std::uint64_t frameNow() {
    return engine::Engine::current().frame();
}

// Every completion that reaches a recorder, in order, with the frame it ran on.
struct Completion {
    std::string op;
    std::uint64_t frame;
};

// Turns completions into journal entries. onComplete finds an operation by the name given in
// Describe, so a method used as a completion has to be listed there.
class Recorder : public Component {
public:
    static void Describe(engine::ClassBuilder<Recorder>& c) {
        c.op("Done", &Recorder::Done)
            .op("Second", &Recorder::Second)
            .op("DestroyVictim", &Recorder::DestroyVictim)
            .op("Again", &Recorder::Again);
    }

    // Belongs to the fixture. It must be set before an operation runs, since note() writes through
    // it without a check; TweenFixture::recorder() does so.
    std::vector<Completion>* journal = nullptr;
    GameObject* victim = nullptr;

    void Done() { note("Done"); }
    void Second() { note("Second"); }
    void DestroyVictim() {
        note("DestroyVictim");
        engine::Destroy(victim);
    }
    // Starts another zero-length move from its own completion, five times in all.
    void Again() {
        note("Again");
        // The entry for this run is already in the journal, so the fifth run counts 5 and starts
        // nothing more. The count covers the whole journal, whichever recorder wrote it.
        if (std::count_if(journal->begin(), journal->end(),
                          [](const Completion& c) { return c.op == "Again"; }) < 5)
            engine::tween::move(*gameObject(), gameObject()->worldPosition(), 5).onComplete(this, "Again");
    }

private:
    void note(const char* op) { journal->push_back({op, frameNow()}); }
};

// Each test gets a new engine and so counts frames from the start, but the cases looped over
// inside one test share it. Those tests therefore measure from a base frame and clear the
// completions between cases.
struct TweenFixture : ::testing::Test {
    TweenFixture() { engine::classes().add<Recorder>("TweenRecorder"); }

    engine::Engine engine;
    std::vector<Completion> completions;

    engine::Tweens& tweens() { return engine.tweens(); }
    GameObject* object(const char* name, Vec3 at = {}) {
        GameObject* obj = engine.CreateObject(name);
        obj->setWorldPosition(at);
        return obj;
    }
    Recorder* recorder(GameObject* obj) {
        auto* r = obj->AddComponent<Recorder>();
        r->journal = &completions;
        return r;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step();
    }
    // Keeps duplicates and order, so comparing with a one-element list also proves that the
    // completion ran only once.
    Frames framesOf(const std::string& op) const {
        Frames out;
        for (auto& c : completions)
            if (c.op == op) out.push_back(c.frame);
        return out;
    }
};

// ---- Timing -----------------------------------------------------------------------------------

struct TimingCase {
    const char* name;
    TweenKind kind;
    Vec3 from, to;
    float speed;
    float delay;
    // Both count from the tween's making, 1 being the next frame stepped. A 0.3 s delay takes 18
    // frames, so the move starts on 19 and its 9 frames end on 27.
    std::uint64_t startFrame, endFrame; // first frame it moves on, frame it completes on
};

class TweenTiming : public TweenFixture {};

// Made before frame 1, so frame 1 is the earliest a tween can move.
TEST_F(TweenTiming, DurationIsLengthOverSpeedWithLinearEasingAfterTheDelay) {
    // Durations round up to whole frames: sqrt(3)/20 s is 5.2 frames and ends on the 6th, sqrt(2)
    // s is 84.9 frames and ends on the 85th. A zero-length tween still takes one frame, the first
    // after its delay.
    const TimingCase cases[] = {
        {"move of 3 units at 20: 0.15 s", TweenKind::Move, {0, 0, 0}, {0, -3, 0}, 20, 0, 1, 9},
        {"diagonal move of 5 units at 25: 0.2 s", TweenKind::Move, {1, 1, 0}, {4, 5, 0}, 25, 0, 1, 12},
        {"unit scale to nothing at 20: sqrt(3)/20 s", TweenKind::Scale, {1, 1, 1}, {0, 0, 0}, 20, 0, 1, 6},
        {"scale change of length sqrt(2) at 1", TweenKind::Scale, {2, 2, 1}, {1, 1, 1}, 1, 0, 1, 85},
        {"zero-length move", TweenKind::Move, {2, 0, 0}, {2, 0, 0}, 20, 0, 1, 1},
        {"zero-length scale", TweenKind::Scale, {1, 1, 1}, {1, 1, 1}, 20, 0, 1, 1},
        {"move after a 0.3 s delay", TweenKind::Move, {0, 0, 0}, {0, -3, 0}, 20, 0.3f, 19, 27},
        {"zero-length move after a 0.5 s delay", TweenKind::Move, {1, 1, 1}, {1, 1, 1}, 20, 0.5f, 31, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tweens().clear();
        completions.clear();
        GameObject* obj = object("Mover");
        Recorder* owner = recorder(obj);
        const bool isMove = c.kind == TweenKind::Move;
        auto value = [&] { return isMove ? obj->worldPosition() : obj->localScale(); };
        if (isMove) {
            obj->setWorldPosition(c.from);
            engine::tween::move(*obj, c.to, c.speed).delay(c.delay).onComplete(owner, "Done");
        } else {
            obj->setLocalScale(c.from);
            engine::tween::scale(*obj, c.to, c.speed).delay(c.delay).onComplete(owner, "Done");
        }
        // The engine's frame count runs on from case to case, so the expected frames are shifted
        // by this.
        const std::uint64_t first = engine.frame() + 1;
        const float duration = (c.to - c.from).length() / c.speed;

        // Runs three frames past the end, to show that the value stays at its target and the
        // completion does not run again.
        for (std::uint64_t f = first; f <= first + c.endFrame + 2; ++f) {
            frames(1);
            const std::uint64_t n = f - first + 1; // frame number counted from the tween's making
            if (n < c.startFrame) {
                EXPECT_EQ(value(), c.from) << "frame " << n;
                EXPECT_FALSE(tweens().isRunning(*obj, c.kind)) << "frame " << n;
                EXPECT_EQ(tweens().activeCount(), 1u) << "frame " << n;
            } else if (n < c.endFrame) {
                // The start frame already moves, hence the + 1: the move of 3 units in 0.15 s has
                // covered a ninth of its way, y = -0.333, after frame 1. Zero-length cases start
                // and end on the same frame and never come here, so duration is not 0.
                Vec3 expected = engine::lerp(c.from, c.to, float(n - c.startFrame + 1) * dt / duration);
                EXPECT_NEAR(value().x, expected.x, 1e-4) << "frame " << n;
                EXPECT_NEAR(value().y, expected.y, 1e-4) << "frame " << n;
                EXPECT_NEAR(value().z, expected.z, 1e-4) << "frame " << n;
                EXPECT_TRUE(tweens().isRunning(*obj, c.kind)) << "frame " << n;
            } else {
                // Compared exactly, unlike the frames on the way: the last frame must land on the
                // target itself, with no rounding left over.
                EXPECT_EQ(value(), c.to) << "frame " << n;
                EXPECT_EQ(tweens().activeCount(), 0u) << "frame " << n;
            }
        }
        EXPECT_EQ(framesOf("Done"), Frames{first + c.endFrame - 1});
        engine.Destroy(obj);
    }
}

TEST_F(TweenTiming, ZeroLengthMovesStartedByTheirOwnCompletionsRunOnePerFrame) {
    GameObject* obj = object("Chain", {1, 2, 0});
    Recorder* r = recorder(obj);
    // A tween made by a completion waits for the next frame even when it has no length. Otherwise
    // all five would run on frame 1, and a chain without a limit would never let the frame end.
    engine::tween::move(*obj, obj->worldPosition(), 5).onComplete(r, "Again");
    frames(10);
    EXPECT_EQ(framesOf("Again"), (Frames{1, 2, 3, 4, 5}));
    EXPECT_EQ(tweens().activeCount(), 0u);
}

// ---- One running motion per object and kind ---------------------------------------------------

struct PairCase {
    TweenKind first, second;
    // Whether the first motion still reaches its completion after the second has started: false
    // for two of one kind, true for two different kinds.
    bool firstCompletes;
};

class TweenKinds : public TweenFixture {
protected:
    // The first of a kind heads for one target, the second for another.
    void start(TweenKind kind, GameObject& obj, Recorder* owner, bool second) {
        // The operation name tells the two motions apart in the journal, even when both are of the
        // same kind.
        const char* op = second ? "Second" : "Done";
        // Every first motion lasts well beyond the 3 frames the test gives it before the second
        // starts: the move 18 frames, the scale 21, the punch 30.
        switch (kind) {
        case TweenKind::Move:
            tweens().move(obj, second ? Vec3{0, 3, 0} : Vec3{3, 0, 0}, 10).onComplete(owner, op);
            break;
        case TweenKind::Scale:
            tweens().scale(obj, second ? Vec3{0.5f, 0.5f, 0.5f} : Vec3{2, 2, 2}, 5).onComplete(owner, op);
            break;
        case TweenKind::Punch:
            tweens().punch(obj, {0, 1, 0}, 0.5f).onComplete(owner, op);
            break;
        }
    }
};

TEST_F(TweenKinds, ANewerMotionCancelsOnlyTheRunningOneOfItsKind) {
    const PairCase cases[] = {
        {TweenKind::Move, TweenKind::Move, false},   {TweenKind::Scale, TweenKind::Scale, false},
        {TweenKind::Punch, TweenKind::Punch, false}, {TweenKind::Move, TweenKind::Scale, true},
        {TweenKind::Scale, TweenKind::Move, true},   {TweenKind::Move, TweenKind::Punch, true},
        {TweenKind::Punch, TweenKind::Move, true},   {TweenKind::Scale, TweenKind::Punch, true},
    };
    // Indexed by the enumerator's value, so the order must follow that of TweenKind. Only the
    // trace text depends on it.
    const char* names[] = {"move", "scale", "punch"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(names[int(c.first)]) + " then " + names[int(c.second)]);
        completions.clear();
        GameObject* obj = object("Target");
        Recorder* owner = recorder(obj);
        start(c.first, *obj, owner, false);
        frames(3); // the first is under way
        ASSERT_TRUE(tweens().isRunning(*obj, c.first));
        start(c.second, *obj, owner, true);
        frames(90);

        EXPECT_EQ(framesOf("Done").size(), c.firstCompletes ? 1u : 0u);
        EXPECT_EQ(framesOf("Second").size(), 1u);
        // The later motion of kind k decides the end value, then the earlier one, and with neither
        // the object keeps what it had. Move then Scale gives position (3, 0, 0) and scale 0.5. A
        // punch has no say here, because its offset is gone once it ends.
        auto lastOf = [&](TweenKind k, Vec3 firstTarget, Vec3 secondTarget, Vec3 untouched) {
            return c.second == k ? secondTarget : c.first == k ? firstTarget : untouched;
        };
        EXPECT_EQ(obj->worldPosition(), lastOf(TweenKind::Move, {3, 0, 0}, {0, 3, 0}, {}));
        EXPECT_EQ(obj->localScale(), lastOf(TweenKind::Scale, {2, 2, 2}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}));
        EXPECT_EQ(tweens().activeCount(), 0u);
        engine.Destroy(obj);
    }
}

// A tween still waiting out its delay is not running: a newer one does not cancel it, and it
// cancels the running one only once it starts.
TEST_F(TweenKinds, ADelayedMoveIsNotCancelledWhileItWaits) {
    struct Case {
        const char* name;
        float earlySpeed; // the undelayed move covers 4 units: 0.2 s or 1 s
        bool earlyCompletes;
    };
    // At speed 20 the 4 units take 12 frames, long done when the 0.5 s delay runs out. At speed 4
    // they take 60, so the delayed move finds it about half way, cancels it and goes on from there
    // to its own target.
    const Case cases[] = {{"undelayed move ends before the delayed one starts", 20, true},
                          {"delayed move starts while the undelayed one runs", 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        completions.clear();
        GameObject* obj = object("Target");
        Recorder* owner = recorder(obj);
        const std::uint64_t base = engine.frame();
        // Made first on purpose: if a waiting tween counted as running, the undelayed move on the
        // next line would cancel it and "Second" would never be recorded.
        tweens().move(*obj, {0, 5, 0}, 50).delay(0.5f).onComplete(owner, "Second"); // starts on frame 30
        tweens().move(*obj, {4, 0, 0}, c.earlySpeed).onComplete(owner, "Done");
        frames(10);
        EXPECT_TRUE(tweens().isRunning(*obj, TweenKind::Move));
        // The waiting move counts as active though it does not run yet; isRunning above is true
        // because of the other one.
        EXPECT_EQ(tweens().activeCount(), 2u);
        frames(60);
        EXPECT_EQ(framesOf("Done"), c.earlyCompletes ? Frames{base + 12} : Frames{});
        EXPECT_EQ(framesOf("Second").size(), 1u);
        EXPECT_EQ(obj->worldPosition(), (Vec3{0, 5, 0}));
        engine.Destroy(obj);
    }
}

// ---- Punch ------------------------------------------------------------------------------------

TEST(PunchCurve, StartsUpwardAtFullAmplitudeAndRingsDownToZero) {
    EXPECT_EQ(engine::Tweens::punchCurve(0), 0);
    EXPECT_EQ(engine::Tweens::punchCurve(1), 0);
    // The sample just after 0 gives the initial direction, since the curve is exactly 0 at both
    // ends and has no sign there. It also starts the comparison of signs in the loop.
    float peak = 0, firstValue = engine::Tweens::punchCurve(1e-3f), lateSwing = 0;
    int signChanges = 0;
    float previous = firstValue;
    for (int i = 1; i < 10000; ++i) {
        float u = float(i) / 10000, v = engine::Tweens::punchCurve(u);
        peak = std::max(peak, std::abs(v));
        if (u > 0.5f) lateSwing = std::max(lateSwing, std::abs(v));
        if ((v > 0) != (previous > 0)) ++signChanges;
        previous = v;
    }
    EXPECT_GT(firstValue, 0);
    // Together with the next check this holds the peak between 0.9999 and 1, so the amplitude
    // passed to punch() is the largest offset it causes, neither exceeded nor missed.
    EXPECT_NEAR(peak, 1, 1e-4);
    EXPECT_LE(peak, 1);
    EXPECT_GE(signChanges, 3);  // it rings, not just rises and falls
    EXPECT_LT(lateSwing, 0.6f); // and the ringing dies down
}

class TweenPunch : public TweenFixture {};

// The punch starts first; a move that begins under it starts from the un-jolted position, and
// each frame's position is the move's plus the punch's offset.
TEST_F(TweenPunch, AddsAnOffsetOnTopOfAMoveAndLeavesNoneBehind) {
    GameObject* obj = object("Bouncer");
    Recorder* owner = recorder(obj);
    tweens().punch(*obj, {0, 0.9f, 0}, 0.8f).onComplete(owner, "Second"); // frames 1..48
    frames(10);
    // The move must take its start from the position without the jolt. From the jolted one it
    // would have more than 4 units to go and would carry part of the jolt in y.
    tweens().move(*obj, {4, 0, 0}, 10).onComplete(owner, "Done"); // 0.4 s: frames 11..34

    for (int f = 11; f <= 60; ++f) {
        frames(1);
        // The move's 24 frames follow the 10 already run, so frame 11 shows 1/24 of the way, x =
        // 0.167. The punch is counted from frame 1, and from its last frame, 48, its offset must
        // be 0.
        float x = f < 34 ? 4.0f * float(f - 10) / 24 : 4.0f;
        float y = f < 48 ? 0.9f * engine::Tweens::punchCurve(float(f) / 48) : 0.0f;
        EXPECT_NEAR(obj->worldPosition().x, x, 1e-4) << "frame " << f;
        EXPECT_NEAR(obj->worldPosition().y, y, 1e-4) << "frame " << f;
    }
    EXPECT_EQ(framesOf("Done"), Frames{34});
    EXPECT_EQ(framesOf("Second"), Frames{48});
    EXPECT_EQ(obj->worldPosition(), (Vec3{4, 0, 0}));
}

TEST_F(TweenPunch, FirstFrameIsUpwardAndClearTakesTheOffsetOff) {
    GameObject* obj = object("Bouncer", {1, 1, 0});
    Recorder* owner = recorder(obj);
    tweens().punch(*obj, {0, 0.9f, 0}, 0.8f).onComplete(owner, "Done");
    frames(1);
    EXPECT_GT(obj->worldPosition().y, 1);
    frames(4);
    // Clearing in mid-punch has to give the object back its own position, or the offset of frame 5
    // would stay for good. Dropped tweens do not call their completions, as the 60 frames after it
    // show.
    tweens().clear();
    EXPECT_EQ(obj->worldPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(tweens().activeCount(), 0u);
    frames(60);
    EXPECT_TRUE(completions.empty());
}

// ---- Drops ------------------------------------------------------------------------------------

class TweenDrops : public TweenFixture {};

TEST_F(TweenDrops, ADestroyedObjectOrOwnerTakesItsTweenWithItUncompleted) {
    enum class Victim { Target, Owner };
    struct Case {
        const char* name;
        Victim victim;
        float delay, distance;
        int destroyAfter; // frames; -1: destroyed by a completion earlier in the frame it would complete
    };
    // With a distance of 0 the move would end on the very first frame, which is where the last two
    // cases need the destruction to happen. In the others the move takes 60 frames and the punch
    // 12, so both are unfinished after 10.
    const Case cases[] = {
        {"target destroyed mid-move", Victim::Target, 0, 10, 10},
        {"owner destroyed mid-move", Victim::Owner, 0, 10, 10},
        {"target destroyed while the move waits", Victim::Target, 0.5f, 10, 10},
        {"owner destroyed while the move waits", Victim::Owner, 0.5f, 10, 10},
        {"target destroyed by a completion in the frame the move would end", Victim::Target, 0, 0, -1},
        {"owner destroyed by a completion in the frame the move would end", Victim::Owner, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tweens().clear();
        completions.clear();
        GameObject* target = object("Target");
        GameObject* ownerObj = object("Owner");
        GameObject* killerObj = object("Killer");
        Recorder* owner = recorder(ownerObj);
        Recorder* killer = recorder(killerObj);
        GameObject* victim = c.victim == Victim::Target ? target : ownerObj;
        killer->victim = victim;
        // A zero-length move that completes on the first frame. It is made before the target's
        // move, so its completion runs earlier in that frame and the victim is gone before "Done"
        // could be called.
        if (c.destroyAfter < 0) tweens().move(*killerObj, {}, 1).onComplete(killer, "DestroyVictim");
        tweens().move(*target, {0, -c.distance, 0}, 10).delay(c.delay).onComplete(owner, "Done");
        tweens().punch(*target, {0, 1, 0}, 0.2f).delay(c.delay).onComplete(owner, "Second");

        if (c.destroyAfter > 0) {
            frames(c.destroyAfter);
            engine.Destroy(victim);
        }
        // Taken before the frame in which a completion may destroy the victim. After that frame
        // the victim pointer is only compared, and the cleanup goes through this reference.
        engine::Ref<GameObject> survivor(victim == target ? ownerObj : target);
        frames(1);
        if (victim == ownerObj) {
            // Stopped where the move had taken it, without the punch's jolt.
            const float moved = c.delay > 0 || c.destroyAfter < 0 ? 0 : 10.0f * float(c.destroyAfter) * dt;
            // Read one frame after the destruction, so it also shows that this frame no longer
            // moved the target: 10 frames at 10 units/s are 1.667 units, y = -1.667. The punch
            // acts on y as well, so a leftover offset would show here.
            Vec3 heldAt = target->worldPosition();
            EXPECT_NEAR(heldAt.y, -moved, 1e-4);
            // Enough for the longest case, a 30 frame delay and a 60 frame move, to have completed
            // had it not been dropped.
            frames(90);
            EXPECT_EQ(target->worldPosition(), heldAt);
        } else {
            frames(90);
        }
        EXPECT_TRUE(framesOf("Done").empty());
        EXPECT_TRUE(framesOf("Second").empty());
        EXPECT_EQ(tweens().activeCount(), 0u);
        engine.Destroy(survivor.get());
        engine.Destroy(killerObj);
        frames(1);
    }
}

// ---- The dip sequence -------------------------------------------------------------------------

// The dipping object's sequence, reduced to its motions: a tap sends it down, arriving paints a
// layer and sends it back up after a pause, arriving at rest bounces it, and the bounce's end
// releases the masks. A reset sends it off screen and back down.
class TestDipper : public Component {
public:
    // The four operations that serve as completions. OnTap and MoveOutFromScreen are called
    // directly and need no name.
    static void Describe(engine::ClassBuilder<TestDipper>& c) {
        c.op("ColorApplyAndMoveBack", &TestDipper::ColorApplyAndMoveBack)
            .op("ReachedDestinationEffect", &TestDipper::ReachedDestinationEffect)
            .op("RemoveFrameMask", &TestDipper::RemoveFrameMask)
            .op("MoveDownFromTop", &TestDipper::MoveDownFromTop);
    }

    static constexpr Vec3 StartingPos{0, 0, 0};
    static constexpr Vec3 MoveDownPos{0, -3, 0};
    static constexpr Vec3 OutScreenPos{0, 5, 0};

    // The frame of each run of ColorApplyAndMoveBack, ReachedDestinationEffect, RemoveFrameMask
    // and MoveDownFromTop, in that order.
    Frames paints, bounces, releases, reentries;
    float highest = 0;

    // Does not ask what the object is doing: the new move cancels a running one and starts from
    // the current height. In the exit case, the tap on frame 5 finds it at 1.667, so 4.667 units
    // at 20/s take 14 frames and it paints on 19.
    void OnTap() override {
        engine::tween::move(*gameObject(), MoveDownPos, 20).onComplete(this, "ColorApplyAndMoveBack");
    }
    // Cancels a running move without calling its completion, so a second reset does not cause a
    // second re-entry. It covers only what is left at the same speed, and the exit still ends on
    // frame 13.
    void MoveOutFromScreen() {
        engine::tween::move(*gameObject(), OutScreenPos, 25).onComplete(this, "MoveDownFromTop");
    }
    void MoveDownFromTop() {
        reentries.push_back(frameNow());
        engine::tween::move(*gameObject(), StartingPos, 20).onComplete(this, "ReachedDestinationEffect");
    }
    void ColorApplyAndMoveBack() {
        paints.push_back(frameNow());
        // While it waits, this move does not hold back a tap, and a tap does not cancel it. A tap
        // in the pause thus moves zero units, completes on the next frame and adds another waiting
        // move beside this one.
        engine::tween::move(*gameObject(), StartingPos, 20)
            .delay(0.3f)
            .onComplete(this, "ReachedDestinationEffect");
    }
    void ReachedDestinationEffect() {
        bounces.push_back(frameNow());
        engine::tween::punch(*gameObject(), {0, 0.9f, 0}, 0.8f).onComplete(this, "RemoveFrameMask");
    }
    void RemoveFrameMask() { releases.push_back(frameNow()); }
    void Update() override { highest = std::max(highest, gameObject()->worldPosition().y); }
};

// The reset button: a tap on it sends the dipping object out.
class TestResetButton : public Component {
public:
    static void Describe(engine::ClassBuilder<TestResetButton>&) {}
    TestDipper* dipper = nullptr;
    void OnTap() override { dipper->MoveOutFromScreen(); }
};

struct DipCase {
    const char* name;
    std::map<std::uint64_t, char> input; // frame -> 'T' tap on the dipping object, 'R' tap on reset
    Frames paints, bounces, releases, reentries;
};

class TweenDip : public TweenFixture {
protected:
    TweenDip() {
        engine::classes().add<TestDipper>("TweenTestDipper");
        engine::classes().add<TestResetButton>("TweenTestResetButton");
    }
};

// The descent and ascent are 3 units at 20/s (9 frames), the pause 0.3 s (18 frames), the
// bounce 0.8 s (48 frames); the exit is 5 units at 25/s, the re-entry 5 units at 20/s.
TEST_F(TweenDip, OverlappingTapsResolveByOneMovePerObject) {
    // A tap on frame 1 moves on 2 to 10, waits until 28, rises on 29 to 37 and bounces until 85.
    // With a tap on 15 the second layer comes on 16 and its move starts on 35, cancelling the
    // first with 1 unit to go; 3 frames later, on 37, it arrives, so there is one bounce.
    const DipCase cases[] = {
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
        {"two resets in a row: one exit, one re-entry", {{1, 'R'}, {4, 'R'}}, {}, {28}, {76}, {13}},
        {"tap during the exit: it dips from where it is and never leaves the screen",
         {{1, 'R'}, {5, 'T'}},
         {19},
         {46},
         {94},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tweens().clear();
        GameObject* dipObj = object("Dipper", TestDipper::StartingPos);
        auto* dipper = dipObj->AddComponent<TestDipper>();
        GameObject* resetObj = object("ResetButton");
        resetObj->AddComponent<TestResetButton>()->dipper = dipper;

        const std::uint64_t base = engine.frame();
        for (std::uint64_t f = 1; f <= 160; ++f) {
            // Queued before the step, so a tap listed for frame f is handled in frame f, and the
            // move it makes first shows on f + 1.
            if (auto it = c.input.find(f); it != c.input.end())
                engine.queueTap(it->second == 'T' ? dipObj : resetObj);
            frames(1);
        }
        // Takes its list by value, so the dipper's own records stay as they are.
        auto relative = [base](Frames fs) {
            for (auto& f : fs)
                f -= base;
            return fs;
        };
        EXPECT_EQ(relative(dipper->paints), c.paints);
        EXPECT_EQ(relative(dipper->bounces), c.bounces);
        EXPECT_EQ(relative(dipper->releases), c.releases);
        EXPECT_EQ(relative(dipper->reentries), c.reentries);
        EXPECT_EQ(dipObj->worldPosition(), TestDipper::StartingPos);
        // Without a re-entry the exit was never completed, so the object must have stayed below
        // the off-screen height. With one it does reach that height, and the check would not hold.
        if (c.reentries.empty()) {
            EXPECT_LT(dipper->highest, TestDipper::OutScreenPos.y);
        }
        EXPECT_EQ(tweens().activeCount(), 0u);
        engine.Destroy(dipObj);
        engine.Destroy(resetObj);
        frames(1);
    }
}

// ---- The bucket's colour pop ------------------------------------------------------------------

// Slides in at start; every colour choice shrinks it to nothing and grows it back to the scale
// it had when it started.
class TestBucket : public Component {
public:
    static void Describe(engine::ClassBuilder<TestBucket>& c) {
        c.op("Reset_PreviousScale", &TestBucket::Reset_PreviousScale);
    }
    static constexpr Vec3 DestinationPos{0, -2, 0};
    // Taken once in Start and not at each pop. Read during a pop, it would hold a half-shrunk
    // scale and the bucket would end up smaller each time. A pop must therefore not come before
    // Start has run.
    Vec3 LocaScaleMe{};
    float smallest = 1e9f;

    // The slide is a move and the pops are scales, so neither cancels the other and a pop during
    // the slide leaves its end position alone.
    void Start() override {
        LocaScaleMe = gameObject()->localScale();
        engine::tween::move(*gameObject(), DestinationPos, 20);
    }
    // A pop during a shrink cancels it together with its completion, so only the last shrink leads
    // to a regrowth. A pop during the regrowth turns it round from the scale reached so far.
    void LocalScalOnChangeColor() {
        engine::tween::scale(*gameObject(), {0, 0, 0}, 20).onComplete(this, "Reset_PreviousScale");
    }
    void Reset_PreviousScale() { engine::tween::scale(*gameObject(), LocaScaleMe, 20); }
    void Update() override { smallest = std::min(smallest, gameObject()->localScale().x); }
};

class TweenBucket : public TweenFixture {
protected:
    TweenBucket() { engine::classes().add<TestBucket>("TweenTestBucket"); }
};

// The shrink of (1.5, 1.5, 1) at 20/s lasts 8 frames, the slide in 18 frames.
TEST_F(TweenBucket, PopsInARowEndAtTheStartingScale) {
    struct Case {
        const char* name;
        std::vector<std::uint64_t> pops; // frames before which a colour is chosen
    };
    // Popping on each of frames 3 to 8 does not draw out the shrink: every new one goes on from
    // the current scale at the same speed, so it still reaches nothing on frame 10, as a single
    // pop on 3 does.
    const Case cases[] = {
        {"one pop during the slide", {3}},
        {"second pop during the shrink", {3, 6}},
        {"second pop during the regrowth", {3, 14}},
        {"a pop every frame", {3, 4, 5, 6, 7, 8}},
        {"four pops after the slide", {30, 35, 38, 46}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* obj = object("Bucket", {0, -8, 0});
        obj->setLocalScale({1.5f, 1.5f, 1});
        auto* bucket = obj->AddComponent<TestBucket>();
        for (std::uint64_t f = 1; f <= 90; ++f) {
            // Called between frames, so the shrink's first step falls on frame f itself. The
            // earliest pop is on 3, after Start has stored the scale.
            if (std::find(c.pops.begin(), c.pops.end(), f) != c.pops.end()) bucket->LocalScalOnChangeColor();
            frames(1);
        }
        EXPECT_EQ(obj->localScale(), (Vec3{1.5f, 1.5f, 1}));
        EXPECT_EQ(obj->worldPosition(), TestBucket::DestinationPos);
        // Sampled in Update, so it can be 0 only if the shrink got all the way down and an Update
        // saw it before the regrowth began.
        EXPECT_EQ(bucket->smallest, 0) << "the last pop shrinks it to nothing";
        EXPECT_EQ(tweens().activeCount(), 0u);
        engine.Destroy(obj);
        frames(1);
    }
}

} // namespace
