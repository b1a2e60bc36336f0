#include "platform/ads/SimulatedInterstitial.h"

#include <utility>

namespace platform {

SimulatedInterstitial::SimulatedInterstitial(SimulatedAdNetwork& network, std::string adUnitId,
                                             AdEvents events)
    : SimulatedAd(network, AdFormat::Interstitial, std::move(adUnitId)), events_(std::move(events)) {}

void SimulatedInterstitial::load(const AdRequest&) {
    requestLoad({});
}
void SimulatedInterstitial::show() {
    requestShow();
}

std::function<void()> SimulatedInterstitial::handlerFor(Event event, const std::string& message,
                                                        const Reward&) const {
    switch (event) {
    case Event::Loaded:
        return events_.loaded;
    case Event::FailedToLoad:
        if (!events_.failedToLoad) return {};
        return [f = events_.failedToLoad, message] { f(message); };
    case Event::Opening:
        return events_.opening;
    case Event::Closed:
        return events_.closed;
    case Event::LeftApplication:
        return events_.leftApplication;
    case Event::Started:
    case Event::Rewarded:
        break; // only a video has these
    }
    return {};
}

} // namespace platform
