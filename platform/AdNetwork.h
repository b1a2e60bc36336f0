#pragma once
// The ad network's SDK: banner, interstitial and rewarded video. Every call is made on the main
// thread; the events come back on any thread (see AdEvents.h).

#include "platform/AdEvents.h"
#include "platform/AdRequest.h"
#include "platform/BannerAd.h"
#include "platform/InterstitialAd.h"
#include "platform/RewardedVideoAd.h"

#include <memory>
#include <string>

namespace platform {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void initialize(const std::string& appId) = 0;

    // The process's one rewarded video; it lives as long as the network.
    virtual RewardedVideoAd& rewardedVideo() = 0;
    // The handlers are in force from creation, before the first load.
    virtual std::shared_ptr<BannerAd> createBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position, AdEvents events) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId,
                                                               AdEvents events) = 0;

    // Sizes as the SDK works them out for this device.
    virtual AdSize portraitAnchoredAdaptiveBannerSize(int width) const = 0;
    virtual int safeAreaWidth() const = 0;

    // The GDPR consent flag of the secondary network's mediation adapter.
    virtual void setMediationConsent(bool consent) = 0;
};

} // namespace platform
