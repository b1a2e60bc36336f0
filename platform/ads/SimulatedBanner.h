#pragma once
// A banner of the simulated network: once loaded it is on screen until hide(); show() brings it
// back. Its events come from the network's thread.

#include "platform/AdEvents.h"
#include "platform/BannerAd.h"
#include "platform/ads/SimulatedAd.h"

namespace platform {

class SimulatedBanner : public BannerAd, public SimulatedAd {
public:
    SimulatedBanner(SimulatedAdNetwork& network, std::string adUnitId, AdEvents events);

    void load(const AdRequest& request) override;
    void show() override;
    void hide() override;

protected:
    std::function<void()> handlerFor(Event event, const std::string& message,
                                     const Reward& reward) const override;

private:
    const AdEvents events_;
};

} // namespace platform
