/*
 * Connects the rewarded video interface to the shared ad logic and turns each event into a
 * callback without arguments, which the network's thread runs once it has released the lock.
 */
#include "platform/ads/SimulatedRewardedVideo.h"

#include <utility>

namespace platform {

SimulatedRewardedVideo::SimulatedRewardedVideo(SimulatedAdNetwork& network)
    : SimulatedAd(network, AdFormat::Rewarded, {}) {}

void SimulatedRewardedVideo::setEvents(RewardedVideoEvents events) {
    underLock([&] { events_ = std::move(events); });
}

void SimulatedRewardedVideo::load(const AdRequest&, const std::string& adUnitId) {
    requestLoad(adUnitId);
}
void SimulatedRewardedVideo::show() {
    requestShow();
}

std::function<void()> SimulatedRewardedVideo::handlerFor(Event event, const std::string& message,
                                                         const Reward& reward) const {
    switch (event) {
    case Event::Loaded:
        return events_.loaded;
    case Event::FailedToLoad:
        // Wrapping an unset callback would give a lambda that looks callable and throws when run;
        // an empty function lets deliver() skip it.
        if (!events_.failedToLoad) return {};
        return [f = events_.failedToLoad, message] { f(message); };
    case Event::Opening:
        return events_.opening;
    case Event::Started:
        return events_.started;
    case Event::Rewarded:
        if (!events_.rewarded) return {};
        // The callback and the reward are copied, so a setEvents() made before the call runs does
        // not affect it.
        return [f = events_.rewarded, reward] { f(reward); };
    case Event::Closed:
        return events_.closed;
    case Event::LeftApplication:
        return events_.leftApplication;
    }
    return {};
}

} // namespace platform
