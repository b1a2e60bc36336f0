#include "platform/ads/SimulatedBanner.h"

#include <utility>

namespace platform {

SimulatedBanner::SimulatedBanner(SimulatedAdNetwork& network, std::string adUnitId, AdEvents events)
    : SimulatedAd(network, AdFormat::Banner, std::move(adUnitId)), events_(std::move(events)) {}

void SimulatedBanner::load(const AdRequest&) {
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
        break; // a banner has neither
    }
    return {};
}

} // namespace platform
