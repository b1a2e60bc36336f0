/*
 * Keeps a time-ordered queue that one worker thread empties. post() adds a task under mutex_ and
 * wakes run(), which sleeps until the earliest task is due, takes it off and runs it with the lock
 * free, so a task may itself post or cancel. wake_ signals the worker; idle_ signals waitIdle().
 */
#include "platform/ads/AdEventThread.h"

#include "platform/ads/AdTaskGuard.h"

namespace platform {

AdEventThread::AdEventThread() : thread_([this] { run(); }) {}

AdEventThread::~AdEventThread() {
    stop();
}

AdEventThread::TaskId AdEventThread::post(Clock::duration delay, Task task) {
    std::lock_guard lock(mutex_);
    if (stopping_) return 0;
    // Ids count up from 1, which leaves 0 to mean "not queued", and they break ties in the key: of
    // two tasks due at the same instant, 4 sorts before 5.
    const TaskId id = ++posted_;
    queue_.emplace(std::pair{Clock::now() + delay, id}, std::move(task));
    wake_.notify_one();
    return id;
}

void AdEventThread::cancel(TaskId id) {
    Task dropped; // the ad it holds may go with it: outside the lock
    std::lock_guard lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->first.second == id) {
            dropped = std::move(it->second);
            queue_.erase(it);
            if (queue_.empty() && !running_) idle_.notify_all();
            return;
        }
}

void AdEventThread::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_one();
        idle_.notify_all();
    }
    // Must not be reached on the event thread, which cannot join itself; a second stop() finds
    // nothing to join.
    if (thread_.joinable()) thread_.join();
    // Dropped here, on the stopping thread, with nothing left to run them.
    std::map<std::pair<Clock::time_point, std::uint64_t>, Task> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
}

int AdEventThread::pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size()) + (running_ ? 1 : 0);
}

std::uint64_t AdEventThread::completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

bool AdEventThread::waitIdle(Clock::duration limit) const {
    std::unique_lock lock(mutex_);
    idle_.wait_for(lock, limit, [this] { return stopping_ || (queue_.empty() && !running_); });
    return queue_.empty() && !running_;
}

void AdEventThread::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto first = queue_.begin();
        const Clock::time_point due = first->first.first; // a copy: cancel() may erase the task meanwhile
        if (due > Clock::now()) {
            // The loop looks again after waking: an earlier task may have been posted, or this one
            // cancelled.
            wake_.wait_until(lock, due);
            continue;
        }
        Task task = std::move(first->second);
        queue_.erase(first);
        // Set under the same lock as the erase, so pending() sees no gap between queued and
        // running.
        running_ = true;
        lock.unlock();
        runAdTaskGuarded(task);
        task = nullptr; // what it held goes before it counts as done
        lock.lock();
        running_ = false;
        ++completed_;
        if (queue_.empty()) idle_.notify_all();
    }
}

} // namespace platform
