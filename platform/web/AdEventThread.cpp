// The page's AdEventThread: a page without shared memory has no threads, so the queue is served
// by one timer of the browser's event loop, set for the task due first. It runs every task whose
// time has come on the main thread between frames (tasks due together in the order they were
// posted), never inside the call that posted it, then sets itself for the next. stop() clears the
// timer and drops what is queued; after that nothing runs. The game sees the same events through
// the same queue as on desktop.

#include "platform/ads/AdEventThread.h"

#include "platform/ads/AdTaskGuard.h"

#include <emscripten/eventloop.h>

#include <algorithm>
#include <map>

namespace platform {

namespace {

using Clock = AdEventThread::Clock;

// The timer each queue has set: its id and the time it is set for.
struct Timer {
    long id = 0;
    Clock::time_point due;
};
std::map<const AdEventThread*, Timer>& timers() {
    static std::map<const AdEventThread*, Timer> all;
    return all;
}

void clearTimer(const AdEventThread* queue) {
    if (auto it = timers().find(queue); it != timers().end()) {
        emscripten_clear_timeout(it->second.id);
        timers().erase(it);
    }
}

// Sets the queue's timer for `due` unless it is set for that time or earlier already.
void setTimer(AdEventThread* queue, Clock::time_point due, void (*fire)(void*)) {
    if (auto it = timers().find(queue); it != timers().end() && it->second.due <= due) return;
    clearTimer(queue);
    const double milliseconds =
        std::max(0.0, std::chrono::duration<double, std::milli>(due - Clock::now()).count());
    timers()[queue] = Timer{emscripten_set_timeout(fire, milliseconds, queue), due};
}

} // namespace

AdEventThread::AdEventThread() = default;

AdEventThread::~AdEventThread() {
    stop();
}

AdEventThread::TaskId AdEventThread::post(Clock::duration delay, Task task) {
    if (stopping_) return 0;
    const TaskId id = ++posted_;
    const Clock::time_point due = Clock::now() + delay;
    queue_.emplace(std::pair{due, id}, std::move(task));
    setTimer(
        this, due, +[](void* queue) { static_cast<AdEventThread*>(queue)->run(); });
    return id;
}

void AdEventThread::cancel(TaskId id) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->first.second == id) {
            Task dropped = std::move(it->second); // the ad it holds may go with it
            queue_.erase(it);
            return;
        }
}

void AdEventThread::stop() {
    stopping_ = true;
    clearTimer(this);
    std::map<std::pair<Clock::time_point, std::uint64_t>, Task> dropped;
    dropped.swap(queue_);
}

int AdEventThread::pending() const {
    return static_cast<int>(queue_.size()) + (running_ ? 1 : 0);
}

std::uint64_t AdEventThread::completed() const {
    return completed_;
}

// Nothing can finish while the main thread waits here: the answer is what is left now.
bool AdEventThread::waitIdle(Clock::duration) const {
    return queue_.empty() && !running_;
}

// The timer's call: every task due by now, then the timer again for the next one.
void AdEventThread::run() {
    timers().erase(this); // it has fired
    while (!stopping_ && !queue_.empty() && queue_.begin()->first.first <= Clock::now()) {
        Task task = std::move(queue_.begin()->second);
        queue_.erase(queue_.begin());
        running_ = true;
        runAdTaskGuarded(task);
        task = nullptr; // what it held goes before it counts as done
        running_ = false;
        ++completed_;
    }
    if (!stopping_ && !queue_.empty())
        setTimer(
            this, queue_.begin()->first.first,
            +[](void* queue) { static_cast<AdEventThread*>(queue)->run(); });
}

} // namespace platform
