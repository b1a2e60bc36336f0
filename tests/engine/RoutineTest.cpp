// Routines that wait and resume, owned by their component.

#include "Probe.h"

#include "base/Async.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Routine;

namespace {

// Lets a test choose the moment a request completes: a routine waiting on it stays suspended until
// finish() is called and a later frame runs.
class FakeDownload : public engine::AsyncOperation {
public:
    void finish() { markDone(); }
};

class Waiter : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<Waiter>&) {}

    std::vector<std::string> steps;
    std::vector<std::uint64_t> frames;
    bool* frameFreed = nullptr;

    // Lives as a local in a coroutine's frame, so its destructor runs when the routine ends or
    // when its frame is destroyed while suspended. That makes the freeing of the frame visible to
    // a test.
    struct Sentinel {
        bool* flag;
        ~Sentinel() {
            if (flag) *flag = true;
        }
    };

    // Both lists grow together, so frames[i] is the frame in which steps[i] ran.
    void mark(const std::string& what) {
        steps.push_back(what);
        frames.push_back(engine::engine().frame());
    }

    // The wait follows each step, the last one included, so "done" comes one wait after the final
    // step. With n = 3 and a wait shorter than a frame, started in frame 1, the steps run in
    // frames 1, 2 and 3 and "done" in 4.
    Routine CountUp(int n, float wait) {
        Sentinel s{frameFreed};
        for (int k = 0; k < n; ++k) {
            mark("step" + std::to_string(k));
            co_await engine::WaitSeconds{wait};
        }
        mark("done");
    }
    Routine NextFrames() {
        mark("a");
        co_await engine::NextFrame{};
        mark("b");
        co_await engine::WaitSeconds{0};
        mark("c");
    }
    // The pointer is taken by value so that the coroutine's frame shares ownership of the
    // operation while it is suspended.
    Routine Download(std::shared_ptr<FakeDownload> op) {
        mark("asked");
        co_await engine::WaitFor{op};
        mark("arrived");
    }
    // The call to StopAllRoutines comes from the routine being stopped, so its body runs on to the
    // next co_await and must end there; "after" in the list would show that it did not.
    Routine StopsItself() {
        mark("before");
        co_await engine::NextFrame{};
        mark("resumed");
        StopAllRoutines();
        co_await engine::NextFrame{};
        mark("after");
    }
    Routine StartsAnother() {
        mark("outer");
        StartRoutine(NextFrames());
        co_await engine::NextFrame{};
        mark("outer-resumed");
    }
};

class Routines : public ::testing::Test, public test::EngineFixture {
protected:
    // One frame runs here, so each test starts in frame 1 and the expected frame numbers count
    // from there.
    Routines() {
        engine::classes().add<Waiter>("Waiter");
        GameObject* obj = engine.CreateObject("W");
        w = obj->AddComponent<Waiter>();
        frames(1);
    }
    Waiter* w;
};

TEST_F(Routines, RunAtOnceUpToTheFirstWaitAndResumeAtLeastOneFrameApart) {
    w->StartRoutine(w->CountUp(3, 0.01f));
    EXPECT_EQ(w->steps, (std::vector<std::string>{"step0"})) << "the first step runs when the routine starts";
    frames(5);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"step0", "step1", "step2", "done"}));
    // 0.01 s is shorter than a frame at 60 frames per second, so each step is one frame later.
    EXPECT_EQ(w->frames, (std::vector<std::uint64_t>{1, 2, 3, 4}));
}

TEST_F(Routines, WaitsInSecondsFollowGameTime) {
    w->StartRoutine(w->CountUp(2, 0.5f));
    // 29 frames of 1/60 s are about 0.483 s, short of the half second; the 30th reaches it.
    frames(29);
    EXPECT_EQ(w->steps.size(), 1u);
    frames(1);
    EXPECT_EQ(w->steps.size(), 2u);
    // At 10 frames per second the same wait is 5 frames.
    frames(5, 0.1f);
    EXPECT_EQ(w->steps.back(), "done");
}

TEST_F(Routines, ZeroSecondsIsTheNextFrame) {
    w->StartRoutine(w->NextFrames());
    frames(2);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(w->frames, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(Routines, AWaitForARequestResumesOnTheFirstFrameAfterItCompletes) {
    auto op = std::make_shared<FakeDownload>();
    w->StartRoutine(w->Download(op));
    frames(10);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"asked"}));
    op->finish();
    frames(1);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"asked", "arrived"}));
}

TEST_F(Routines, DieWithTheirComponentAndNeverResumeAfterIt) {
    bool freed = false;
    w->frameFreed = &freed;
    auto op = std::make_shared<FakeDownload>();
    // A wait of 0.1 s is six frames, so after three frames both routines are still suspended and
    // only the component's end can free them.
    w->StartRoutine(w->CountUp(100, 0.1f));
    w->StartRoutine(w->Download(op));
    frames(3);
    engine::Ref<Waiter> ref(w);
    engine.Destroy(w->gameObject());
    op->finish(); // completes as the component goes away
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(freed) << "the routine's frame, and what it held, went with the component";
    frames(20); // nothing may touch the freed component; the sanitizers watch this
}

TEST_F(Routines, StoppingAllRoutinesFromInsideOneIsSafe) {
    w->StartRoutine(w->StopsItself());
    // One frame resumes the routine; the other two give a wrongly surviving one the chance to
    // write "after".
    frames(3);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"before", "resumed"}));
    EXPECT_EQ(w->runningRoutines(), 0u);
}

TEST_F(Routines, ARoutineStartedByARoutineRunsAtOnceAndThenOnItsOwnSchedule) {
    w->StartRoutine(w->StartsAnother());
    EXPECT_EQ(w->steps, (std::vector<std::string>{"outer", "a"}));
    frames(2);
    // The inner routine waited first, so it resumes first.
    EXPECT_EQ(w->steps, (std::vector<std::string>{"outer", "a", "b", "outer-resumed", "c"}));
}

} // namespace
