#pragma once
// The ad network's rewarded video: one object per process, loaded again after every show. Its
// events (RewardedVideoEvents) may arrive on any thread.

#include "platform/AdEvents.h"
#include "platform/AdRequest.h"

#include <string>

namespace platform {

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    // Replaces the handlers; set them before the first load.
    virtual void setEvents(RewardedVideoEvents events) = 0;
    virtual void load(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

} // namespace platform
