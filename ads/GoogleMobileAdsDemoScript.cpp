#include "ads/GoogleMobileAdsDemoScript.h"

#include "ads/AppControllerAds.h"
#include "ads/RewardFlags.h"
#include "base/Log.h"
#include "base/OutsideText.h"
#include "engine/GameObject.h"
#include "platform/AdNetwork.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <atomic>

engine::Ref<GoogleMobileAdsDemoScript> GoogleMobileAdsDemoScript::adMob;

namespace {

// The analytics client the handlers report to, taken on the main thread when the wrapper starts:
// the handlers run on the network's thread and must not read the service table, which the
// program clears as it ends. The client outlives the network (the program stops the network's
// thread first).
std::atomic<platform::Analytics*> handlerAnalytics{nullptr};

void report(const char* eventName) {
    if (auto* analytics = handlerAnalytics.load()) analytics->report(eventName);
}

platform::AdNetwork* network() {
    return platform::services().ads;
}

} // namespace

void GoogleMobileAdsDemoScript::Describe(engine::ClassBuilder<GoogleMobileAdsDemoScript>& c) {
    c.field("appId", &GoogleMobileAdsDemoScript::appId)
        .field("banner_ID", &GoogleMobileAdsDemoScript::banner_ID)
        .field("inter_ID", &GoogleMobileAdsDemoScript::inter_ID)
        .field("rewarded_ID", &GoogleMobileAdsDemoScript::rewarded_ID)
        .field("bannerIOS_ID", &GoogleMobileAdsDemoScript::bannerIOS_ID)
        .field("interIOS_ID", &GoogleMobileAdsDemoScript::interIOS_ID)
        .field("rewardedIOS_ID", &GoogleMobileAdsDemoScript::rewardedIOS_ID)
        .op("RequestBanner", &GoogleMobileAdsDemoScript::RequestBanner)
        .op("RequestInterstitial", &GoogleMobileAdsDemoScript::RequestInterstitial)
        .op("RequestRewardBasedVideo", &GoogleMobileAdsDemoScript::RequestRewardBasedVideo)
        .op("ShowInterstitial", &GoogleMobileAdsDemoScript::ShowInterstitial)
        .op("ShowRewardBasedVideo", &GoogleMobileAdsDemoScript::ShowRewardBasedVideo)
        .op("HideAdmobBanner", &GoogleMobileAdsDemoScript::HideAdmobBanner)
        .op("ShowAdmobBanner", &GoogleMobileAdsDemoScript::ShowAdmobBanner);
}

void GoogleMobileAdsDemoScript::Awake() {
    gameObject()->setSurvivesSceneLoad(true);
    adMob = this;
}

void GoogleMobileAdsDemoScript::Start() {
    auto* ads = network();
    if (!ads) {
        engine::log::info("ads: no ad network on this device");
        return;
    }
    handlerAnalytics.store(platform::services().analytics);
    ads->initialize(appId);
    rewardBasedVideo = &ads->rewardedVideo();
    platform::RewardedVideoEvents events;
    events.loaded = &HandleRewardBasedVideoLoaded;
    events.failedToLoad = &HandleRewardBasedVideoFailedToLoad;
    events.opening = &HandleRewardBasedVideoOpened;
    events.started = &HandleRewardBasedVideoStarted;
    events.rewarded = &HandleRewardBasedVideoRewarded;
    events.closed = &HandleRewardBasedVideoClosed;
    events.leftApplication = &HandleRewardBasedVideoLeftApplication;
    rewardBasedVideo->setEvents(std::move(events));
    RequestBanner();
    RequestInterstitial();
    RequestRewardBasedVideo();
    // The secondary network's consent flag is always given, whatever the consent screen shows.
    ads->setMediationConsent(true);
}

void GoogleMobileAdsDemoScript::RequestBanner() {
    auto* ads = network();
    if (!ads) return;
    platform::AdEvents events;
    events.loaded = &HandleAdLoaded;
    events.failedToLoad = &HandleAdFailedToLoad;
    events.closed = &HandleAdClosed;
    events.leftApplication = &HandleAdLeftApplication;
    const platform::AdSize size = ads->portraitAnchoredAdaptiveBannerSize(ads->safeAreaWidth());
    bannerView = ads->createBanner(banner_ID, size, platform::AdPosition::Bottom, std::move(events));
    bannerView->load(createAdRequest());
}

void GoogleMobileAdsDemoScript::RequestInterstitial() {
    auto* ads = network();
    if (!ads) return;
    platform::AdEvents events;
    events.loaded = &HandleInterstitialLoaded;
    events.failedToLoad = &HandleInterstitialFailedToLoad;
    events.opening = &HandleInterstitialOpened;
    events.closed = &HandleInterstitialClosed;
    events.leftApplication = &HandleInterstitialLeftApplication;
    // The one before is let go of; its events still reach the same handlers.
    interstitial = ads->createInterstitial(inter_ID, std::move(events));
    interstitial->load(createAdRequest());
}

void GoogleMobileAdsDemoScript::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->load(createAdRequest(), rewarded_ID);
}

bool GoogleMobileAdsDemoScript::IsVideoLoaded() const {
    return rewardBasedVideo && rewardBasedVideo->isLoaded();
}

bool GoogleMobileAdsDemoScript::InterstitialLoaded() const {
    return interstitial && interstitial->isLoaded();
}

void GoogleMobileAdsDemoScript::ShowInterstitial() {
    // The ad choice found it loaded; the wrapper does not ask again.
    if (interstitial) interstitial->show();
    AppControllerAds::isAdmobIntLoading = true;
    RequestInterstitial();
}

void GoogleMobileAdsDemoScript::ShowRewardBasedVideo() {
    if (IsVideoLoaded()) {
        engine::log::info("ads: rewarded video starting");
        rewardBasedVideo->show();
    } else {
        engine::log::info("ads: no rewarded video loaded yet");
    }
    RequestRewardBasedVideo();
}

void GoogleMobileAdsDemoScript::HideAdmobBanner() {
    // isAdMobBannerShowing keeps its value, so the banner is brought back after an own interstitial.
    if (bannerView) bannerView->hide();
}

void GoogleMobileAdsDemoScript::ShowAdmobBanner() {
    AppControllerAds::isAdMobBannerShowing = true;
    if (bannerView) bannerView->show();
}

// The handlers: the network's thread. Flags, log lines and analytics only.

void GoogleMobileAdsDemoScript::HandleAdLoaded() {
    engine::log::info("ads: banner loaded");
    AppControllerAds::isAdMobBannerShowing = true;
}

void GoogleMobileAdsDemoScript::HandleAdFailedToLoad(const std::string& message) {
    engine::log::info("ads: banner failed to load: ", engine::outsideText(message));
    AppControllerAds::isAdMobBannerShowing = false;
}

void GoogleMobileAdsDemoScript::HandleAdClosed() {
    engine::log::info("ads: banner closed");
}

void GoogleMobileAdsDemoScript::HandleAdLeftApplication() {
    engine::log::info("ads: banner left the application");
}

void GoogleMobileAdsDemoScript::HandleInterstitialLoaded() {
    engine::log::info("ads: interstitial loaded");
}

void GoogleMobileAdsDemoScript::HandleInterstitialFailedToLoad(const std::string& message) {
    engine::log::info("ads: interstitial failed to load: ", engine::outsideText(message));
    AppControllerAds::isAdmobIntLoading = false;
}

void GoogleMobileAdsDemoScript::HandleInterstitialOpened() {
    engine::log::info("ads: interstitial opened");
    AppControllerAds::isAdmobIntLoading = false;
}

void GoogleMobileAdsDemoScript::HandleInterstitialClosed() {
    engine::log::info("ads: interstitial closed");
    AppControllerAds::isAdmobIntLoading = false;
}

void GoogleMobileAdsDemoScript::HandleInterstitialLeftApplication() {
    engine::log::info("ads: interstitial left the application");
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoLoaded() {
    engine::log::info("ads: rewarded video loaded");
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    engine::log::info("ads: rewarded video failed to load: ", engine::outsideText(message));
    engine::log::info("ads: no rewarded video this run");
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoOpened() {
    engine::log::info("ads: rewarded video opened");
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoStarted() {
    engine::log::info("ads: rewarded video started");
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoClosed() {
    engine::log::info("ads: rewarded video closed");
    RewardFlags::rewardedVideoClosed = true;
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoLeftApplication() {
    engine::log::info("ads: rewarded video left the application");
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoRewarded(const platform::Reward& reward) {
    // The network's amount and type are only logged: the game pays its own rewards.
    engine::log::info("ads: rewarded video reward ", reward.amount, " ", engine::outsideText(reward.type));
    using F = RewardFlags;
    if (F::watchVideoFromSkipBttn) {
        F::giveReward = false;
        F::watchVideoFromSkipBttn = false;
        F::GiveReward_SkipWatchVideo = true;
        report("Skip Rewarded Video Completed");
    }
    if (F::isFromLevelComplete) {
        F::giveReward = true;
        F::GiveReward_SkipWatchVideo = false;
        F::isFromLevelComplete = false;
        report("150 Rewarded Video Completed");
    }
}
