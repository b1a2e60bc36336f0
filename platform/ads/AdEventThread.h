#pragma once
// The simulated ad network's own thread: it runs each posted task once its time has come, in the
// order of those times (tasks due together run in the order they were posted), never on the
// poster's thread. stop() (and the destructor) drops what is still queued, lets a task that is
// running finish, and joins; after that nothing runs.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

class AdEventThread {
public:
    using Clock = std::chrono::steady_clock;
    using Task = std::function<void()>;
    using TaskId = std::uint64_t; // never 0

    AdEventThread();
    ~AdEventThread();
    AdEventThread(const AdEventThread&) = delete;
    AdEventThread& operator=(const AdEventThread&) = delete;

    // Safe from any thread, the event thread too. Ignored once stopped (and then 0).
    TaskId post(Clock::duration delay, Task task);
    // Takes a task off the queue if it is still there; one already running runs on.
    void cancel(TaskId id);
    void stop();

    // Tasks queued, and the one running if any.
    int pending() const;
    // Tasks that have run to their end so far.
    std::uint64_t completed() const;
    // Waits until nothing is queued or running (true), the limit has passed or the thread has
    // stopped (false when work is left).
    bool waitIdle(Clock::duration limit) const;
    std::thread::id id() const { return thread_.get_id(); }

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable idle_;
    std::map<std::pair<Clock::time_point, std::uint64_t>, Task> queue_; // by due time, then order
    TaskId posted_ = 0;
    std::uint64_t completed_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_; // last, so it starts once the rest is built
};

} // namespace platform
