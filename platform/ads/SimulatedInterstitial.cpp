/*
 * Connects the interstitial interface to the shared ad logic: load and show become requests, and
 * handlerFor() picks the game's callback for an event.
 */
#include "platform/ads/SimulatedInterstitial.h"

#include <utility>

namespace platform {

SimulatedInterstitial::SimulatedInterstitial(SimulatedAdNetwork& network, std::string adUnitId,
                                             AdEvents events)
    : SimulatedAd(network, AdFormat::Interstitial, std::move(adUnitId)), events_(std::move(events)) {}

void SimulatedInterstitial::load(const AdRequest&) {
    // With an empty id, SimulatedAdNetwork::load() keeps the adUnitId_ already set; the request
    // itself is ignored.
    requestLoad({});
}
void SimulatedInterstitial::show() {
    requestShow();
}

std::function<void()> SimulatedInterstitial::handlerFor(Event event, const std::string& message,
                                                        const Reward&) const {
    return handlerIn(events_, event, message);
}

} // namespace platform
