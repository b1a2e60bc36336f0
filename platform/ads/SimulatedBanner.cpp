/*
 * Connects the banner interface to the shared ad logic: calls become requests, and handlerFor()
 * picks the game's callback for an event.
 */
#include "platform/ads/SimulatedBanner.h"

#include <utility>

namespace platform {

SimulatedBanner::SimulatedBanner(SimulatedAdNetwork& network, std::string adUnitId, AdEvents events)
    : SimulatedAd(network, AdFormat::Banner, std::move(adUnitId)), events_(std::move(events)) {}

void SimulatedBanner::load(const AdRequest&) {
    // The request is ignored, and the empty id makes SimulatedAdNetwork::load() keep the adUnitId_
    // already set.
    requestLoad({});
}
void SimulatedBanner::show() {
    requestShow();
}
void SimulatedBanner::hide() {
    requestHide();
}

std::function<void()> SimulatedBanner::handlerFor(Event event, const std::string& message,
                                                  const Reward&) const {
    return handlerIn(events_, event, message);
}

} // namespace platform
