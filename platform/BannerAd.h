#pragma once
// A banner of the ad network. Once loaded it shows on screen by itself; hide() and show() take it
// off and bring it back. Its events (AdEvents) may arrive on any thread.

#include "platform/AdRequest.h"

namespace platform {

class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

} // namespace platform
