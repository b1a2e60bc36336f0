// Timed calls of a component's own operations: due order, cancellation, and their death with the component.

#include "Probe.h"

#include "base/Log.h"

#include <gtest/gtest.h>

using engine::GameObject;
using test::Probe;
using Journal = std::vector<std::string>;

namespace {

// Steps a real engine and checks a journal of what the probes did. take() returns the entries and
// empties the journal, so each check sees only what came since the last take.
class TimedCalls : public ::testing::Test, public test::EngineFixture {
protected:
    // The probe lives through one frame here and that frame's entries are dropped, so a test
    // schedules from frame 1 with one probe, frame 2 with two.
    Probe* live(const std::string& tag) {
        auto obj = std::make_unique<GameObject>(tag);
        Probe* p = probe(*obj, tag);
        engine.adopt(std::move(obj));
        frames(1);
        take();
        return p;
    }
    // Frames until the first journal entry that is not a frame step; -1 if none within the limit.
    int framesUntilCall(int limit) {
        for (int f = 1; f <= limit; ++f) {
            engine.step();
            for (auto& e : take())
                if (e.find("Update") == std::string::npos) return f;
        }
        return -1;
    }
};

TEST_F(TimedCalls, RunOnTheFirstFrameAtOrAfterTheirDelay) {
    struct Case {
        float delay;
        int frame; // at 60 frames per second
    };
    // A delay is rounded up to whole frames: 0.01 s is 0.6 of a frame and runs on frame 1, while
    // 0.05 s is exactly 3 frames and must not slip to a fourth through float rounding.
    for (Case c : {Case{0.0f, 1}, Case{0.01f, 1}, Case{1.0f / 60, 1}, Case{0.05f, 3}, Case{0.1f, 6},
                   Case{0.5f, 30}, Case{1.0f, 60}, Case{2.0f, 120}}) {
        Probe* p = live("p");
        p->Invoke("Ping", c.delay);
        EXPECT_EQ(framesUntilCall(200), c.frame) << "delay " << c.delay;
        engine.Destroy(p->gameObject());
        frames(1);
    }
}

TEST_F(TimedCalls, SameFrameCallsRunByDueTimeThenByOrderOfScheduling) {
    Probe* a = live("a");
    Probe* b = live("b");
    a->Invoke("Pong", 0.1f);
    b->Invoke("Ping", 0.1f);
    // 0.09 s is 5.4 frames, so this call shares frame 6 with the two at 0.1 s and only its due
    // time puts it first.
    a->Invoke("Ping", 0.09f); // due earlier, scheduled later
    frames(6);
    Journal calls;
    for (auto& e : take())
        if (e.find("Update") == std::string::npos) calls.push_back(e);
    EXPECT_EQ(calls, (Journal{"a.Ping", "a.Pong", "b.Ping"}));
}

TEST_F(TimedCalls, CancelByNameLeavesOtherNamesAndIsInvokingTellsWhatIsPending) {
    Probe* p = live("p");
    p->Invoke("Ping", 0.05f);
    p->Invoke("Pong", 0.05f);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    p->CancelInvoke("Ping");
    EXPECT_FALSE(p->IsInvoking("Ping"));
    EXPECT_TRUE(p->IsInvoking("Pong"));
    frames(3);
    Journal calls;
    for (auto& e : take())
        if (e.find("Update") == std::string::npos) calls.push_back(e);
    EXPECT_EQ(calls, (Journal{"p.Pong"}));
    EXPECT_FALSE(p->IsInvoking("Pong"));
}

TEST_F(TimedCalls, ACallMadeByATimedCallWithNoDelayRunsOnTheNextFrame) {
    Probe* p = live("p");
    p->Invoke("PingAgain", 0);
    frames(1);
    EXPECT_EQ(take(), (Journal{"p.Update", "p.PingAgain"}));
    frames(1);
    EXPECT_EQ(take(), (Journal{"p.Update", "p.Ping"}));
}

TEST_F(TimedCalls, RepeatingCallsKeepTheirRateUntilCancelled) {
    Probe* p = live("p");
    // Each repeat is counted from the previous due time, not from the frame it ran on. Counted
    // from the frame, 0.11 s would round up to 7 frames every time and the fourth call would come
    // at 28 instead of 27.
    p->InvokeRepeating("Ping", 0.1f, 0.11f);
    std::vector<std::uint64_t> at;
    for (int f = 0; f < 40; ++f) {
        engine.step();
        for (auto& e : take())
            if (e == "p.Ping") at.push_back(engine.frame());
    }
    // 0.1 s, 0.21 s, 0.32 s, 0.43 s, 0.54 s, 0.65 s after a start at frame 1.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{7, 14, 21, 27, 34, 40}));
    // The next call would fall due at 0.76 s, on frame 47, well inside the 20 frames that follow.
    p->CancelInvoke();
    frames(20);
    for (auto& e : take())
        EXPECT_NE(e, "p.Ping");
}

TEST_F(TimedCalls, DroppedWhenTheComponentIsDestroyedEvenOnTheFrameTheyFallDue) {
    Probe* p = live("p");
    Probe* killer = live("k");
    p->Invoke("Ping", 0.05f);
    p->Invoke("Pong", 1.0f);
    // Updates run before the frame's timed calls, so the object is destroyed just ahead of Ping.
    // The 80 frames also pass Pong's due time.
    killer->onUpdate = [&](Probe&) {
        if (engine.frame() == 5) engine.Destroy(p->gameObject()); // Ping falls due at frame 5
    };
    frames(80);
    for (auto& e : take()) {
        EXPECT_NE(e, "p.Ping");
        EXPECT_NE(e, "p.Pong");
    }
    EXPECT_EQ(engine.pendingTimedCalls(), 0u);
}

TEST_F(TimedCalls, AnUnknownOperationLogsOneLineAndSchedulesNothing) {
    Probe* p = live("p");
    std::vector<std::string> lines;
    engine::log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    p->Invoke("Pnig", 0.1f);
    p->Call("Pnig");
    // The sink writes to a local vector, so it is taken off before an ASSERT can leave the test.
    engine::log::setSink(nullptr);
    EXPECT_EQ(engine.pendingTimedCalls(), 0u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no operation named 'Pnig'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Probe"), std::string::npos) << lines[0];
}

} // namespace
