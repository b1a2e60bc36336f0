#pragma once
// The simulated network's one rewarded video. show() takes the loaded video on screen: it opens,
// starts, and plays the settings' length; watched to the end it pays its reward and closes.
// After a show it is no longer loaded: the game loads the next one. Its events come from the
// network's thread.

#include "platform/AdEvents.h"
#include "platform/RewardedVideoAd.h"
#include "platform/ads/SimulatedAd.h"

namespace platform {

class SimulatedRewardedVideo : public RewardedVideoAd, public SimulatedAd {
public:
    explicit SimulatedRewardedVideo(SimulatedAdNetwork& network);

    void setEvents(RewardedVideoEvents events) override;
    void load(const AdRequest& request, const std::string& adUnitId) override;
    bool isLoaded() const override { return loadedNow(); }
    void show() override;

protected:
    std::function<void()> handlerFor(Event event, const std::string& message,
                                     const Reward& reward) const override;

private:
    RewardedVideoEvents events_; // guarded by the network's lock: the event thread reads them
};

} // namespace platform
