#pragma once
// What the simulated network keeps of each ad it made: the state its events move it through and a
// way to reach its handlers. The fields are the network's to read and write under its lock; the
// ad itself only asks the network. Queued events hold the ad, so it outlives the caller's hold on
// it until they have run. Once the network is gone, the ad does nothing.

#include "platform/AdEvents.h"
#include "platform/AdRequest.h"
#include "platform/ads/AdAnswer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class SimulatedAdNetwork;

class SimulatedAd : public std::enable_shared_from_this<SimulatedAd> {
public:
    enum class Event { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

    SimulatedAd(SimulatedAdNetwork& network, AdFormat format, std::string adUnitId);
    virtual ~SimulatedAd() = default;
    SimulatedAd(const SimulatedAd&) = delete;
    SimulatedAd& operator=(const SimulatedAd&) = delete;

    AdFormat format() const { return format_; }

protected:
    // The handler of a banner's or an interstitial's event (they have neither start nor reward).
    static std::function<void()> handlerIn(const AdEvents& events, Event event, const std::string& message);
    // Called under the network's lock: the game's handler for the event, bound to what it is
    // told, or an empty function when the game left that handler empty.
    virtual std::function<void()> handlerFor(Event event, const std::string& message,
                                             const Reward& reward) const = 0;

    void requestLoad(const std::string& adUnitId);
    void requestShow();
    void requestHide();
    bool loadedNow() const;
    // Runs the change under the network's lock (at once when the network is gone).
    void underLock(const std::function<void()>& change);

private:
    friend class SimulatedAdNetwork;

    SimulatedAdNetwork* network_; // main thread only; null once the network is gone
    const AdFormat format_;

    // Guarded by the network's lock.
    std::string adUnitId_;
    AdSize size_;                              // banners
    AdPosition position_ = AdPosition::Bottom; // banners
    std::uint64_t loadToken_ = 0;              // a newer answer overtakes a queued load...
    std::uint64_t endToken_ = 0;               // ...and a queued end of showing
    std::uint64_t loadTask_ = 0;               // those two in the event thread's queue, to take them off
    std::uint64_t endTask_ = 0;
    bool loading_ = false;
    bool loaded_ = false;
    bool onScreen_ = false;
    bool closing_ = false; // its close is under way: no more answers reach it on screen
    bool hidden_ = false;  // banners: hide() took it off
    bool shown_ = false;   // interstitials: shown once
    bool playing_ = false; // videos: started
    std::chrono::steady_clock::time_point playingSince_{};
};

} // namespace platform
