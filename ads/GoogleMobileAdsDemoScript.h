#pragma once
// The game's one contact with the ad network: it initialises the network and loads a banner, an
// interstitial and a rewarded video; it shows them when the game asks, and keeps the shared flags
// of AppControllerAds current. One for the whole run, in the first scene.
//
// Nothing is asked of the network before the player has agreed to the data terms: the start steps
// (StartAds) run when the component starts if "Accepted" is stored already, else when the consent
// screen's accept button has stored it. Until then every request and show does nothing, no video
// is loaded and no interstitial is, so the game takes its "not available" paths.
//
// The network's handlers run on the network's own thread: they only post what they heard to
// `networkEvents`. The start of every frame takes it (TakeNetworkEvents, the class's frame-start
// step, which runs with or without a wrapper in the scene) and does what each event means, in
// order, on the main thread: the flags, the log lines and the analytics. A watched video becomes a
// pay mark (RewardFlags) that the game's per-frame steps act on later in the same frame. The marks
// are thus read and written on the main thread only, never while a button is moving them, so a
// watched video is paid exactly once.

#include "ads/AdEventQueue.h"
#include "engine/Component.h"
#include "platform/AdRequest.h"

#include <memory>
#include <string>

namespace platform {
class BannerAd;
class InterstitialAd;
class RewardedVideoAd;
struct Reward;
} // namespace platform

class GoogleMobileAdsDemoScript : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<GoogleMobileAdsDemoScript>& c);

    // Static state for the whole run; a fresh run starts it as written here.
    struct RunState {
        engine::Ref<GoogleMobileAdsDemoScript> adMob;
        // What the handlers heard and no frame has taken yet.
        AdEventQueue networkEvents;

        bool operator==(const RunState&) const = default;
    };
    static engine::Ref<GoogleMobileAdsDemoScript>& adMob;

    // Settings of the scene: the network's application identifier and the ad-unit identifiers.
    std::string appId;
    std::string banner_ID;
    std::string inter_ID;
    std::string rewarded_ID;
    std::string bannerIOS_ID; // for the other mobile platform; never read here
    std::string interIOS_ID;
    std::string rewardedIOS_ID;

    std::shared_ptr<platform::BannerAd> bannerView;
    std::shared_ptr<platform::InterstitialAd> interstitial;
    platform::RewardedVideoAd* rewardBasedVideo = nullptr; // the network's one video

    void Awake() override; // the creation step
    // Starts the ads when the player accepted in an earlier run.
    void Start() override;
    // The start steps, once per wrapper and only once "Accepted" reads non-zero: initialise the
    // network, take its video, load a banner, an interstitial and a video, set the mediation
    // consent. The consent screen's accept button calls it after storing the consent.
    void StartAds();
    bool AdsStarted() const { return adsStarted_; }

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    bool IsVideoLoaded() const;
    // Whether the current interstitial has loaded (the ad choice reads it).
    bool InterstitialLoaded() const;
    void ShowInterstitial();
    void ShowRewardBasedVideo();
    void HideAdmobBanner();
    void ShowAdmobBanner();

    static platform::AdRequest createAdRequest() { return {}; }

    static AdEventQueue& networkEvents;
    // Main thread, first in every frame: acts on what the network said since the last frame.
    static void TakeNetworkEvents();

    // The network's handlers (any thread): each only posts to networkEvents.
    static void HandleAdLoaded();
    static void HandleAdFailedToLoad(const std::string& message);
    static void HandleAdClosed();
    static void HandleAdLeftApplication();
    static void HandleInterstitialLoaded();
    static void HandleInterstitialFailedToLoad(const std::string& message);
    static void HandleInterstitialOpened();
    static void HandleInterstitialClosed();
    static void HandleInterstitialLeftApplication();
    static void HandleRewardBasedVideoLoaded();
    static void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    static void HandleRewardBasedVideoOpened();
    static void HandleRewardBasedVideoStarted();
    static void HandleRewardBasedVideoRewarded(const platform::Reward& reward);
    static void HandleRewardBasedVideoClosed();
    static void HandleRewardBasedVideoLeftApplication();

private:
    bool adsStarted_ = false;

    // One event's effect, on the main thread.
    static void Act(const AdEvent& event);
    static void BannerEvent(const AdEvent& event);
    static void InterstitialEvent(const AdEvent& event);
    static void RewardedVideoEvent(const AdEvent& event);
    static void GiveRewardFor(const platform::Reward& reward);
};
