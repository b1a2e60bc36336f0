/*
 * Guards one event list and its drop count with a single mutex, and hands the waiting list over by
 * a swap, so the taker works through it without holding the lock.
 */
#include "ads/AdEventQueue.h"

#include <algorithm>
#include <iterator>
#include <utility>

void AdEventQueue::post(AdEvent event) {
    std::lock_guard lock(mutex_);
    if (events_.size() >= capacity) {
        // With 64 waiting and 21 kinds (3 x 7), some kind waits twice, so the search finds one to
        // erase and the size stays at 64 after the push.
        for (auto it = events_.begin(); it != events_.end(); ++it) {
            const auto again = [&](const AdEvent& later) { return later.sameKind(*it); };
            if (std::any_of(std::next(it), events_.end(), again)) {
                events_.erase(it);
                ++madeWay_;
                break;
            }
        }
    }
    events_.push_back(std::move(event));
}

AdEventQueue::Taken AdEventQueue::take() {
    Taken taken;
    std::lock_guard lock(mutex_);
    taken.events.swap(events_);
    taken.madeWay = std::exchange(madeWay_, 0);
    return taken;
}

std::size_t AdEventQueue::size() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

void AdEventQueue::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    madeWay_ = 0;
}

AdEventQueue& AdEventQueue::operator=(AdEventQueue&& fresh) {
    if (this == &fresh) return *this;
    // Locking both together avoids a deadlock with an assignment the other way round.
    std::scoped_lock lock(mutex_, fresh.mutex_);
    events_ = std::move(fresh.events_);
    madeWay_ = std::exchange(fresh.madeWay_, 0);
    return *this;
}

bool AdEventQueue::operator==(const AdEventQueue& other) const {
    if (this == &other) return true;
    std::scoped_lock lock(mutex_, other.mutex_);
    return events_ == other.events_ && madeWay_ == other.madeWay_;
}
