#pragma once
// A full-screen ad of the ad network, shown once. Its events (AdEvents) may arrive on any thread,
// also after the caller has let go of it: the network keeps an ad alive while it loads or shows.

#include "platform/AdRequest.h"

namespace platform {

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

} // namespace platform
