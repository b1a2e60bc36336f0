/*
 * Forwards an ad's requests to its network and picks the game's handler for an event. Each request
 * checks the network pointer first, so a call after the network has gone does nothing and
 * loadedNow() answers false.
 */
#include "platform/ads/SimulatedAd.h"

#include "platform/ads/SimulatedAdNetwork.h"

#include <utility>

namespace platform {

SimulatedAd::SimulatedAd(SimulatedAdNetwork& network, AdFormat format, std::string adUnitId)
    : network_(&network), format_(format), adUnitId_(std::move(adUnitId)) {}

void SimulatedAd::requestLoad(const std::string& adUnitId) {
    // Passes shared ownership, so the ad must already be held by a shared_ptr; calling this from a
    // constructor would throw.
    if (network_) network_->load(shared_from_this(), adUnitId);
}

void SimulatedAd::requestShow() {
    if (network_) network_->show(shared_from_this());
}

void SimulatedAd::requestHide() {
    if (network_) network_->hide(*this);
}

bool SimulatedAd::loadedNow() const {
    return network_ && network_->isLoaded(*this);
}

void SimulatedAd::underLock(const std::function<void()>& change) {
    if (network_)
        network_->underLock(change);
    else
        change();
}

std::function<void()> SimulatedAd::handlerIn(const AdEvents& events, Event event,
                                             const std::string& message) {
    switch (event) {
    case Event::Loaded:
        return events.loaded;
    case Event::FailedToLoad:
        // Checked before wrapping, since a lambda around an empty handler would look callable and
        // throw when run.
        if (!events.failedToLoad) return {};
        // Captures copies, so the call depends on neither the ad nor the caller's message.
        return [f = events.failedToLoad, message] { f(message); };
    case Event::Opening:
        return events.opening;
    case Event::Closed:
        return events.closed;
    case Event::LeftApplication:
        return events.leftApplication;
    case Event::Started:
    case Event::Rewarded:
        break; // only a video has these
    }
    return {};
}

} // namespace platform
