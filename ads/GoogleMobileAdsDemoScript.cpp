/*
 * Drives the banner, interstitial and rewarded video of the ad network, from the stored consent to
 * the flags the rest of the game reads. Control goes out through StartAds, which opens the gate
 * for the requests and shows; news comes back through static handlers that post an AdEvent, and
 * TakeNetworkEvents later hands each one to Act and on to the step for its format. Handlers and
 * event steps use static state only, so they need no wrapper object. StartAds has to succeed
 * before a request or show has any effect, and events take effect only when a frame takes them.
 */
#include "ads/GoogleMobileAdsDemoScript.h"

#include "ads/AppControllerAds.h"
#include "ads/RewardFlags.h"
#include "base/Log.h"
#include "base/OutsideText.h"
#include "base/RunState.h"
#include "engine/GameObject.h"
#include "platform/AdNetwork.h"
#include "platform/Analytics.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

#include <string>
#include <utility>

namespace {

// Defined ahead of the two references below: variables of one source file are initialised in the
// order they are written, and both references bind to members of this slot's value.
engine::RunStateSlot<GoogleMobileAdsDemoScript::RunState> networkState("GoogleMobileAdsDemoScript");

} // namespace

engine::Ref<GoogleMobileAdsDemoScript>& GoogleMobileAdsDemoScript::adMob = networkState.value.adMob;
AdEventQueue& GoogleMobileAdsDemoScript::networkEvents = networkState.value.networkEvents;

namespace {

using Format = AdEvent::Format;
using What = AdEvent::What;

// Main thread only, as every report of the game.
void report(const char* eventName) {
    // Without an analytics service the event is dropped and the caller carries on.
    if (auto* analytics = platform::services().analytics) analytics->report(eventName);
}

platform::AdNetwork* network() {
    return platform::services().ads;
}

// Reads the store afresh on each call, so a consent stored a moment ago counts at once. Any
// non-zero value is a yes; having no preference store is a no.
bool consentStored() {
    auto* prefs = platform::services().prefs;
    return prefs && prefs->getInt("Accepted") != 0;
}

// Runs on the caller's thread, which for the handlers is the network's. Text and reward are taken
// by value, so the event owns its data after the handler has returned. The braces follow the field
// order of AdEvent, reward before message, which is not the order of the parameters here.
void post(Format format, What what, std::string message = {}, platform::Reward reward = {}) {
    GoogleMobileAdsDemoScript::networkEvents.post({format, what, std::move(reward), std::move(message)});
}

} // namespace

// The quoted names are texts of their own: renaming a member does not change them.
// TakeNetworkEvents is registered here as the frame-start step, and without that the posted events
// would pile up untaken.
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
        .op("ShowAdmobBanner", &GoogleMobileAdsDemoScript::ShowAdmobBanner)
        .op("StartAds", &GoogleMobileAdsDemoScript::StartAds)
        .frameStart(&GoogleMobileAdsDemoScript::TakeNetworkEvents);
}

// The object is kept through scene loads because adMob is meant to serve the whole run. A wrapper
// that wakes later takes over adMob from the one before.
void GoogleMobileAdsDemoScript::Awake() {
    gameObject()->setSurvivesSceneLoad(true);
    adMob = this;
}

void GoogleMobileAdsDemoScript::Start() {
    if (consentStored())
        StartAds();
    else
        engine::log::info("ads: nothing is asked of the ad network until the player accepts the data terms");
}

// The consent is tested here as well as in Start, since the accept button calls this directly.
// Each early return for missing consent or a missing network leaves adsStarted_ false, so a later
// call can still start the ads; after a full pass, further calls do nothing.
void GoogleMobileAdsDemoScript::StartAds() {
    if (adsStarted_) return;
    if (!consentStored()) {
        engine::log::info("ads: no consent stored; the ad network is not started");
        return;
    }
    auto* ads = network();
    if (!ads) {
        engine::log::info("ads: no ad network on this device");
        return;
    }
    // Set before the requests further down: RequestBanner and RequestInterstitial return at once
    // while it is false.
    adsStarted_ = true;
    ads->initialize(appId);
    // Taken before the first video request, which does nothing while this pointer is null. The
    // handlers are then attached before loading begins, so that even an early result finds them in
    // place.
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
    // The player has accepted: that is what every start here is conditional on.
    ads->setMediationConsent(true);
}

// The size is worked out anew from the current safe-area width on each request. Handlers are
// passed in at creation, ahead of load, and the new view replaces the one held in bannerView.
void GoogleMobileAdsDemoScript::RequestBanner() {
    auto* ads = network();
    if (!ads || !adsStarted_) return;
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
    if (!ads || !adsStarted_) return; // before consent the ad moments ask the network for nothing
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

// The null test is the consent gate here, as only StartAds sets the pointer. Unlike the other two
// formats, no new object is made: the same video is loaded again, and its ad-unit identifier goes
// with the load.
void GoogleMobileAdsDemoScript::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->load(createAdRequest(), rewarded_ID);
}

bool GoogleMobileAdsDemoScript::IsVideoLoaded() const {
    return rewardBasedVideo && rewardBasedVideo->isLoaded();
}

// Speaks of the interstitial requested last. Right after ShowInterstitial that is the next one,
// not the one being shown.
bool GoogleMobileAdsDemoScript::InterstitialLoaded() const {
    return interstitial && interstitial->isLoaded();
}

void GoogleMobileAdsDemoScript::ShowInterstitial() {
    if (!adsStarted_) return;
    // The ad choice found it loaded; the wrapper does not ask again.
    if (interstitial) interstitial->show();
    // Raised before the new request is made. InterstitialEvent lowers it on a failed load, an
    // opening or a closing; a successful load leaves it as it is.
    AppControllerAds::isAdmobIntLoading = true;
    RequestInterstitial();
}

// A request follows in both cases: after a show it fetches the next video, and after a miss it
// tries again. Before StartAds has succeeded, the call comes down to the log line, since
// IsVideoLoaded is false and the request does nothing.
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
    if (!adsStarted_) return; // no banner was ever asked for
    // The flag records that the banner is wanted on screen, and it is raised even if there is no
    // view to show.
    AppControllerAds::isAdMobBannerShowing = true;
    if (bannerView) bannerView->show();
}

// The handlers: the network's thread. They post and nothing else; the frame does the rest.

void GoogleMobileAdsDemoScript::HandleAdLoaded() {
    post(Format::Banner, What::Loaded);
}

void GoogleMobileAdsDemoScript::HandleAdFailedToLoad(const std::string& message) {
    post(Format::Banner, What::FailedToLoad, message);
}

void GoogleMobileAdsDemoScript::HandleAdClosed() {
    post(Format::Banner, What::Closed);
}

void GoogleMobileAdsDemoScript::HandleAdLeftApplication() {
    post(Format::Banner, What::LeftApplication);
}

void GoogleMobileAdsDemoScript::HandleInterstitialLoaded() {
    post(Format::Interstitial, What::Loaded);
}

void GoogleMobileAdsDemoScript::HandleInterstitialFailedToLoad(const std::string& message) {
    post(Format::Interstitial, What::FailedToLoad, message);
}

void GoogleMobileAdsDemoScript::HandleInterstitialOpened() {
    post(Format::Interstitial, What::Opened);
}

void GoogleMobileAdsDemoScript::HandleInterstitialClosed() {
    post(Format::Interstitial, What::Closed);
}

void GoogleMobileAdsDemoScript::HandleInterstitialLeftApplication() {
    post(Format::Interstitial, What::LeftApplication);
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoLoaded() {
    post(Format::RewardedVideo, What::Loaded);
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    post(Format::RewardedVideo, What::FailedToLoad, message);
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoOpened() {
    post(Format::RewardedVideo, What::Opened);
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoStarted() {
    post(Format::RewardedVideo, What::Started);
}

// The empty braces fill the message, which this event lacks. The reward is copied because
// GiveRewardFor reads it in a later step, after this reference may have ended.
void GoogleMobileAdsDemoScript::HandleRewardBasedVideoRewarded(const platform::Reward& reward) {
    post(Format::RewardedVideo, What::Rewarded, {}, reward);
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoClosed() {
    post(Format::RewardedVideo, What::Closed);
}

void GoogleMobileAdsDemoScript::HandleRewardBasedVideoLeftApplication() {
    post(Format::RewardedVideo, What::LeftApplication);
}

// The frame's start, on the main thread: the handlers' effects, in the order the network told them.

void GoogleMobileAdsDemoScript::TakeNetworkEvents() {
    // The queue is emptied into a local batch once per frame, and the loop walks that batch, not
    // the queue. The madeWay count is logged because those events will never reach Act.
    const AdEventQueue::Taken taken = networkEvents.take();
    if (taken.madeWay > 0)
        engine::log::info("ads: ", taken.madeWay,
                          " events made way for later ones of their kind while no frame took them");
    for (const AdEvent& event : taken.events)
        Act(event);
}

void GoogleMobileAdsDemoScript::Act(const AdEvent& event) {
    // No default case, so a compiler that warns of unhandled enumerators can point here when a
    // format is added. The three event steps list their cases in full for the same reason.
    switch (event.format) {
    case Format::Banner:
        BannerEvent(event);
        break;
    case Format::Interstitial:
        InterstitialEvent(event);
        break;
    case Format::RewardedVideo:
        RewardedVideoEvent(event);
        break;
    }
}

// Only the outcome of a load moves the banner flag: loaded raises it, failed lowers it. Closing or
// leaving the application is just logged.
void GoogleMobileAdsDemoScript::BannerEvent(const AdEvent& event) {
    switch (event.what) {
    case What::Loaded:
        engine::log::info("ads: banner loaded");
        AppControllerAds::isAdMobBannerShowing = true;
        break;
    case What::FailedToLoad:
        engine::log::info("ads: banner failed to load: ", engine::outsideText(event.message));
        AppControllerAds::isAdMobBannerShowing = false;
        break;
    case What::Closed:
        engine::log::info("ads: banner closed");
        break;
    case What::LeftApplication:
        engine::log::info("ads: banner left the application");
        break;
    case What::Opened:
    case What::Started:
    case What::Rewarded:
        break; // a banner has none of these
    }
}

// An event carries its format but not which interstitial sent it, so news of a replaced
// interstitial acts on the same flag as news of the current one.
void GoogleMobileAdsDemoScript::InterstitialEvent(const AdEvent& event) {
    switch (event.what) {
    case What::Loaded:
        engine::log::info("ads: interstitial loaded");
        break;
    case What::FailedToLoad:
        engine::log::info("ads: interstitial failed to load: ", engine::outsideText(event.message));
        AppControllerAds::isAdmobIntLoading = false;
        break;
    case What::Opened:
        engine::log::info("ads: interstitial opened");
        AppControllerAds::isAdmobIntLoading = false;
        break;
    case What::Closed:
        engine::log::info("ads: interstitial closed");
        AppControllerAds::isAdmobIntLoading = false;
        break;
    case What::LeftApplication:
        engine::log::info("ads: interstitial left the application");
        break;
    case What::Started:
    case What::Rewarded:
        break; // an interstitial has neither
    }
}

void GoogleMobileAdsDemoScript::RewardedVideoEvent(const AdEvent& event) {
    switch (event.what) {
    case What::Loaded:
        engine::log::info("ads: rewarded video loaded");
        break;
    case What::FailedToLoad:
        engine::log::info("ads: rewarded video failed to load: ", engine::outsideText(event.message));
        engine::log::info("ads: no rewarded video this run");
        break;
    case What::Opened:
        engine::log::info("ads: rewarded video opened");
        break;
    case What::Started:
        engine::log::info("ads: rewarded video started");
        break;
    case What::Rewarded:
        // Events are handled in the order they were posted, so when the network reports the reward
        // before the closing, the pay marks stand before rewardedVideoClosed is set.
        GiveRewardFor(event.reward);
        break;
    case What::Closed:
        engine::log::info("ads: rewarded video closed");
        RewardFlags::rewardedVideoClosed = true;
        break;
    case What::LeftApplication:
        engine::log::info("ads: rewarded video left the application");
        break;
    }
}

void GoogleMobileAdsDemoScript::GiveRewardFor(const platform::Reward& reward) {
    // The network's amount and type are only logged: the game pays its own rewards.
    engine::log::info("ads: rewarded video reward ", reward.amount, " ", engine::outsideText(reward.type));
    // Read and marked here, between frames, where no button can move a mark in between.
    using F = RewardFlags;
    // The mark that says where the video was started from is cleared as it is used, so a second
    // reward event without a new mark pays nothing. If neither source is marked, the reward is
    // logged and no pay mark is set.
    if (F::watchVideoFromSkipBttn) {
        F::giveReward = false;
        F::watchVideoFromSkipBttn = false;
        F::GiveReward_SkipWatchVideo = true;
        report("Skip Rewarded Video Completed");
    }
    // A separate test, not an else, so with both sources marked this one wins: the block above
    // leaves giveReward false and GiveReward_SkipWatchVideo true, then this one turns them to true
    // and false. One pay mark stands, though both reports are sent.
    if (F::isFromLevelComplete) {
        F::giveReward = true;
        F::GiveReward_SkipWatchVideo = false;
        F::isFromLevelComplete = false;
        report("150 Rewarded Video Completed");
    }
}
