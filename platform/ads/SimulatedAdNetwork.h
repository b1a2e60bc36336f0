#pragma once
// The ad network on desktop: no SDK, no servers, but the same contract as a real one. Every event
// comes from the network's own thread after the settings' latency, never from inside the call
// that caused it; handlers are called even after the caller let go of the ad (queued events hold
// it); the destructor stops the thread, drops what is still queued, and calls nothing afterwards.
// Which loads fill and how long a video runs come from the settings; a driver (a test, the
// script driver) can also answer for the viewer and the servers with answer(), and the settings
// can leave loads and the ends of shows to those answers alone. Calls other than answer(),
// pending(), waitQuiet() and screen() are made on the main thread, as with a real SDK.

#include "base/RecentList.h"
#include "platform/AdNetwork.h"
#include "platform/ads/AdAnswer.h"
#include "platform/ads/AdEventThread.h"
#include "platform/ads/SimulatedAd.h"
#include "platform/ads/SimulatedAdScreen.h"
#include "platform/ads/SimulatedAdSettings.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class SimulatedRewardedVideo;

class SimulatedAdNetwork : public AdNetwork {
public:
    using Settings = SimulatedAdSettings;

    explicit SimulatedAdNetwork(Settings settings = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void initialize(const std::string& appId) override;
    RewardedVideoAd& rewardedVideo() override;
    std::shared_ptr<BannerAd> createBanner(const std::string& adUnitId, AdSize size, AdPosition position,
                                           AdEvents events) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId, AdEvents events) override;
    AdSize portraitAnchoredAdaptiveBannerSize(int width) const override;
    int safeAreaWidth() const override;
    void setMediationConsent(bool consent) override;

    // Every call the game made of the network, oldest first, as "initialize", "rewardedVideo",
    // "bannerSize", "safeAreaWidth", "createBanner", "createInterstitial", "mediationConsent true"
    // or "mediationConsent false", and the ads' "FORMAT load", "FORMAT show", "FORMAT hide",
    // "FORMAT isLoaded" (FORMAT banner, interstitial or rewarded); the last `askedKept` of them.
    static constexpr std::size_t askedKept = 1000;
    std::vector<std::string> asked() const;

    // The driver's say, from any thread. A load outcome (load, fail) goes to the ad of the format
    // that is loading, else it is kept for the format's next load; an outcome on screen (open,
    // close, complete, close-early) goes to the ad of the format on screen, else it is kept for the
    // next one to come on screen. A later answer of the same kind replaces a kept one. Either way
    // its events come from the network's thread after the latency.
    void answer(AdFormat format, AdOutcome outcome);
    // The viewer's taps on the overlay (a window's clicks, the back key on a full-screen ad), each
    // answered as answerForTap says; taps that answer nothing (a video playing on) are dropped.
    void answerTaps(const std::vector<AdOverlay::Part>& taps);
    // Events queued or under way (a video playing counts until its end, when it ends by itself);
    // zero when quiet.
    int pending() const { return thread_.pending(); }
    // Events (and video ends) delivered so far: a driver runs a frame after new ones, so the
    // game sees what they set.
    std::uint64_t delivered() const { return thread_.completed(); }
    // Waits, in wall time and at most `limit`, until pending() is zero; false if it never was.
    bool waitQuiet(std::chrono::milliseconds limit) const { return thread_.waitIdle(limit); }
    SimulatedAdScreen screen() const;
    std::thread::id eventThreadId() const { return thread_.id(); }
    const Settings& settings() const { return settings_; }

private:
    friend class SimulatedAd;
    using Event = SimulatedAd::Event;
    enum class Track { None, Load, End }; // which token a queued step must still match

    struct PerFormat {
        std::shared_ptr<SimulatedAd> latest;  // made last (or the video)
        std::shared_ptr<SimulatedAd> loading; // asked to load last
        std::shared_ptr<SimulatedAd> shown;   // put on screen last
        std::optional<AdOutcome> keptLoad;
        std::optional<AdOutcome> keptScreen;
    };

    // For the ads, on the main thread.
    void load(const std::shared_ptr<SimulatedAd>& ad, const std::string& adUnitId);
    void show(const std::shared_ptr<SimulatedAd>& ad);
    void hide(SimulatedAd& ad);
    bool isLoaded(const SimulatedAd& ad) const;
    void underLock(const std::function<void()>& change);

    // Under the lock.
    PerFormat& of(AdFormat format) { return formats_[static_cast<std::size_t>(format)]; }
    const PerFormat& of(AdFormat format) const { return formats_[static_cast<std::size_t>(format)]; }
    bool fills(AdFormat format);
    AdEventThread::TaskId queue(const std::shared_ptr<SimulatedAd>& ad, std::vector<Event> events,
                                std::chrono::milliseconds delay, Track track);
    // A newer step overtakes the one queued on the track, which no longer counts as pending.
    void overtake(SimulatedAd& ad, Track track);
    void putOnScreen(const std::shared_ptr<SimulatedAd>& ad);
    void answerOnScreen(const std::shared_ptr<SimulatedAd>& ad, AdOutcome outcome);
    void apply(SimulatedAd& ad, Event event);
    void remember(const std::shared_ptr<SimulatedAd>& ad);
    void note(std::string call) const;

    // On the event thread.
    void deliver(const std::shared_ptr<SimulatedAd>& ad, const std::vector<Event>& events, Track track,
                 std::uint64_t token);

    const Settings settings_;
    mutable std::mutex mutex_;
    std::mt19937_64 fillSource_;
    bool initialized_ = false;
    std::string appId_;
    std::optional<bool> mediationConsent_;
    mutable engine::RecentList<std::string> asked_{askedKept};
    std::array<PerFormat, 3> formats_;
    std::vector<std::weak_ptr<SimulatedAd>> made_; // detached when the network goes
    std::shared_ptr<SimulatedRewardedVideo> video_;
    AdEventThread thread_; // last: it starts once the rest is built, and stops first
};

} // namespace platform
