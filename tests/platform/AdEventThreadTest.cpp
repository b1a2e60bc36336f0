// The simulated ad network's thread runs each task once it is due, by due time and then in the
// order posted, on itself alone; stopping drops what is queued.

#include "platform/ads/AdEventThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::AdEventThread;
using namespace std::chrono_literals;

// Tasks made by note() record their name and thread under a mutex, and the test waits in waitFor()
// until enough have run. Those tasks point back to their Seen, so each test declares it before the
// AdEventThread, which is then destroyed first.
struct Seen {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;

    AdEventThread::Task note(std::string name) {
        return [this, name] {
            // One lock covers both lists, so entry i of each belongs to the same task.
            std::lock_guard lock(mutex);
            order.push_back(name);
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
        };
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        // The condition is checked before sleeping, so tasks that ran earlier still count. Ten
        // seconds only bounds a failing test.
        return changed.wait_for(lock, 10s, [&] { return order.size() >= count; });
    }
};

TEST(AdEventThread, RunsTasksByDueTimeThenInTheOrderPostedOnItsOwnThread) {
    Seen seen;
    AdEventThread thread;
    // Posted latest first, so plain posting order would fail. The two 5 ms tasks test the tie.
    thread.post(60ms, seen.note("late"));
    thread.post(5ms, seen.note("early 1"));
    thread.post(5ms, seen.note("early 2"));
    thread.post(0ms, seen.note("now"));
    ASSERT_TRUE(seen.waitFor(4));

    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.order, (std::vector<std::string>{"now", "early 1", "early 2", "late"}));
    for (const auto& id : seen.threads)
        EXPECT_EQ(id, thread.id());
    EXPECT_NE(thread.id(), std::this_thread::get_id());
}

TEST(AdEventThread, ATaskMayPostTheNextOne) {
    Seen seen;
    AdEventThread thread;
    thread.post(0ms, [&] { thread.post(1ms, seen.note("posted from the thread")); });
    ASSERT_TRUE(seen.waitFor(1));
}

TEST(AdEventThread, StoppingDropsWhatIsQueuedAndLaterPostsAreIgnored) {
    Seen seen;
    {
        AdEventThread thread;
        // An hour away, so it is certainly still queued when counted.
        thread.post(1h, seen.note("dropped"));
        EXPECT_EQ(thread.pending(), 1);
        thread.stop();
        EXPECT_EQ(thread.pending(), 0);
        thread.post(0ms, seen.note("ignored"));
        EXPECT_EQ(thread.pending(), 0);
    }
    std::lock_guard lock(seen.mutex);
    EXPECT_TRUE(seen.order.empty());
}

TEST(AdEventThread, AThrowingTaskLeavesTheThreadRunning) {
    Seen seen;
    AdEventThread thread;
    // An exception that escaped the thread's function would end the whole process through
    // std::terminate.
    thread.post(0ms, [] { throw std::runtime_error("a handler's mistake"); });
    thread.post(1ms, seen.note("after"));
    ASSERT_TRUE(seen.waitFor(1));
}

} // namespace
