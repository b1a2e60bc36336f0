#pragma once
// The ad network's events on their way to the main thread. The network calls its handlers on a
// thread of its own; they only post here, and the next frame takes everything posted so far and
// acts on it in order, between frames, where nothing else moves the reward marks. A reward read
// and marked from two threads at once could be paid twice or not at all; acted on here it is
// paid exactly once.
//
// Bounded: events pile up only while no frame runs. Once `capacity` are waiting, the oldest event
// of a kind that is waiting again makes way for the new one. The game is left as it would have
// been: the two banner events set its flag (the last one counts), the interstitial's and the
// video's close set theirs whatever came before, and of several rewards taken in one frame only
// the first can find a mark to pay, so a later one pays as the first would have. Only the log
// line of the one that made way is lost, and the next take says how many made way.

#include "ads/AdEvent.h"

#include <cstddef>
#include <mutex>
#include <vector>

class AdEventQueue {
public:
    static constexpr std::size_t capacity = 64;
    // Above the number of kinds, so a full queue always holds two of one kind.
    static_assert(capacity > AdEvent::formats * AdEvent::whats);

    struct Taken {
        std::vector<AdEvent> events; // oldest first
        std::size_t madeWay = 0;     // left out since the last take to keep within capacity
    };

    // Any thread.
    void post(AdEvent event);
    // Everything posted so far, leaving the queue empty.
    Taken take();
    std::size_t size() const;
    // Forgets what is waiting (a new start of the game).
    void clear();

    AdEventQueue() = default;
    AdEventQueue(const AdEventQueue&) = delete;
    // A fresh run's queue in place of this one: what waits here is forgotten under the lock, so a
    // handler that posts meanwhile is safe.
    AdEventQueue& operator=(AdEventQueue&& fresh);
    // Holding the same events, the same made way.
    bool operator==(const AdEventQueue& other) const;

private:
    mutable std::mutex mutex_;
    std::vector<AdEvent> events_;
    std::size_t madeWay_ = 0;
};
