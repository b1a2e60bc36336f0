#pragma once
// A full-screen ad of the simulated network, shown once: isLoaded() is true from its loaded event
// until show(), and a load after it has been shown is refused. Its events come from the network's
// thread.

#include "platform/AdEvents.h"
#include "platform/InterstitialAd.h"
#include "platform/ads/SimulatedAd.h"

namespace platform {

class SimulatedInterstitial : public InterstitialAd, public SimulatedAd {
public:
    SimulatedInterstitial(SimulatedAdNetwork& network, std::string adUnitId, AdEvents events);

    void load(const AdRequest& request) override;
    bool isLoaded() const override { return loadedNow(); }
    void show() override;

protected:
    std::function<void()> handlerFor(Event event, const std::string& message,
                                     const Reward& reward) const override;

private:
    const AdEvents events_;
};

} // namespace platform
