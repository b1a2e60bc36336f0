/*
 * Plays an ad network as a small state machine per ad: load(), show() and answer() change flags
 * under mutex_ and queue steps on the event thread, where deliver() applies each step and then
 * calls the game's handler. An answer that finds no ad to take it waits in its format's PerFormat
 * until the next load or showing uses it up. Tokens on each ad tell whether a queued load result
 * or natural end still counts. mutex_ is not recursive, so helpers such as queue(), apply() and
 * putOnScreen() expect it held, and handlers run with it free.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include "base/Log.h"
#include "platform/ads/SimulatedBanner.h"
#include "platform/ads/SimulatedInterstitial.h"
#include "platform/ads/SimulatedRewardedVideo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

SimulatedAdNetwork::SimulatedAdNetwork(Settings settings)
    : settings_(std::move(settings)), fillSource_(settings_.fillSeed),
      video_(std::make_shared<SimulatedRewardedVideo>(*this)) {
    of(AdFormat::Rewarded).latest = video_;
    remember(video_);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // Joined before the ads are detached, because a running deliver() still uses the network and
    // its ads. Ads the game still holds then lose their pointer to this object.
    thread_.stop();
    for (const auto& made : made_)
        if (const auto ad = made.lock()) ad->network_ = nullptr;
}

void SimulatedAdNetwork::initialize(const std::string& appId) {
    {
        std::lock_guard lock(mutex_);
        note("initialize");
        initialized_ = true;
        appId_ = appId;
    }
    if (appId.empty())
        engine::log::info("ads: the simulated network was initialised with an empty application id");
    else
        engine::log::info("ads: simulated network initialised for ", appId);
}

RewardedVideoAd& SimulatedAdNetwork::rewardedVideo() {
    std::lock_guard lock(mutex_);
    note("rewardedVideo");
    return *video_;
}

std::shared_ptr<BannerAd> SimulatedAdNetwork::createBanner(const std::string& adUnitId, AdSize size,
                                                           AdPosition position, AdEvents events) {
    auto banner = std::make_shared<SimulatedBanner>(*this, adUnitId, std::move(events));
    std::lock_guard lock(mutex_);
    note("createBanner");
    banner->size_ = size;
    banner->position_ = position;
    of(AdFormat::Banner).latest = banner;
    remember(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::createInterstitial(const std::string& adUnitId,
                                                                       AdEvents events) {
    auto interstitial = std::make_shared<SimulatedInterstitial>(*this, adUnitId, std::move(events));
    std::lock_guard lock(mutex_);
    note("createInterstitial");
    of(AdFormat::Interstitial).latest = interstitial;
    remember(interstitial);
    return interstitial;
}

AdSize SimulatedAdNetwork::portraitAnchoredAdaptiveBannerSize(int width) const {
    {
        std::lock_guard lock(mutex_);
        note("bannerSize");
    }
    if (width <= 0) return {}; // no banner fits
    // With a ratio of 0.15, a width of 400 gives 60 before the clamp. The settings' minimum must
    // not exceed their maximum.
    const auto height = static_cast<int>(std::lround(width * settings_.bannerHeightRatio));
    return {width, std::clamp(height, settings_.bannerMinHeight, settings_.bannerMaxHeight)};
}

int SimulatedAdNetwork::safeAreaWidth() const {
    std::lock_guard lock(mutex_);
    note("safeAreaWidth");
    return settings_.safeAreaWidth;
}

void SimulatedAdNetwork::setMediationConsent(bool consent) {
    std::lock_guard lock(mutex_);
    note(consent ? "mediationConsent true" : "mediationConsent false");
    mediationConsent_ = consent;
}

std::vector<std::string> SimulatedAdNetwork::asked() const {
    std::lock_guard lock(mutex_);
    return asked_.items();
}

void SimulatedAdNetwork::note(std::string call) const {
    asked_.push(std::move(call));
}

void SimulatedAdNetwork::answer(AdFormat format, AdOutcome outcome) {
    std::lock_guard lock(mutex_);
    PerFormat& f = of(format);
    if (isLoadOutcome(outcome)) {
        if (f.loading && f.loading->loading_) {
            // A second answer within the latency replaces the first: with 50 ms, a load at 0 and a
            // fail at 10 give a single FailedToLoad at 60.
            overtake(*f.loading, Track::Load);
            f.loading->loadTask_ =
                queue(f.loading, {outcome == AdOutcome::Load ? Event::Loaded : Event::FailedToLoad},
                      settings_.latency, Track::Load);
        } else {
            f.keptLoad = outcome;
        }
        return;
    }
    if (f.shown && f.shown->onScreen_ && !f.shown->closing_)
        answerOnScreen(f.shown, outcome);
    else
        f.keptScreen = outcome;
}

// Takes no lock itself, as answer() locks mutex_ for each tap.
void SimulatedAdNetwork::answerTaps(const std::vector<AdOverlay::Part>& taps) {
    for (const AdOverlay::Part part : taps) {
        const auto tapAnswer = answerForTap(part);
        if (!tapAnswer) continue; // a video plays on; the tap only stays off the game
        answer(tapAnswer->format, tapAnswer->outcome);
        engine::log::info("ads: the player tapped the ", AdOverlay::nameOf(part));
    }
}

SimulatedAdScreen SimulatedAdNetwork::screen() const {
    std::lock_guard lock(mutex_);
    SimulatedAdScreen s;
    const auto formatOf = [this](AdFormat format) {
        const PerFormat& f = of(format);
        return SimulatedAdScreen::Format{f.latest && f.latest->loaded_, f.shown && f.shown->onScreen_};
    };
    s.banner = formatOf(AdFormat::Banner);
    s.interstitial = formatOf(AdFormat::Interstitial);
    s.rewarded = formatOf(AdFormat::Rewarded);
    if (const auto& banner = of(AdFormat::Banner).shown)
        s.bannerStrip = {banner->onScreen_, banner->position_, banner->size_};
    if (s.rewarded.showing) {
        s.fullScreen = SimulatedAdScreen::FullScreen::RewardedVideo;
        const std::chrono::duration<double> length = settings_.rewardedLength;
        std::chrono::duration<double> played{0};
        // A video that only the driver ends does not count down by the wall clock.
        if (video_->playing_ && !settings_.endShowsWhenTold)
            played = std::chrono::steady_clock::now() - video_->playingSince_;
        // A 30 s video started 12 s ago has 18 left; the clamp holds it at 0 if Closed has not
        // been applied by then.
        s.videoSecondsLeft = std::clamp((length - played).count(), 0.0, length.count());
    } else if (s.interstitial.showing) {
        s.fullScreen = SimulatedAdScreen::FullScreen::Interstitial;
    }
    s.initialized = initialized_;
    s.appId = appId_;
    s.mediationConsent = mediationConsent_;
    s.safeAreaWidth = settings_.safeAreaWidth;
    s.videoLengthSeconds = std::chrono::duration<double>(settings_.rewardedLength).count();
    // Takes the event thread's lock inside this one. The two cannot block each other here, because
    // the worker frees its own lock before it runs deliver().
    s.pending = thread_.pending();
    return s;
}

void SimulatedAdNetwork::load(const std::shared_ptr<SimulatedAd>& ad, const std::string& adUnitId) {
    std::unique_lock lock(mutex_);
    note(std::string(nameOf(ad->format())) + " load");
    if (ad->format() == AdFormat::Interstitial && ad->shown_) {
        lock.unlock();
        engine::log::info("ads: an interstitial is shown once; this one was, so it does not load again");
        return;
    }
    // An empty id keeps the one the ad already has.
    if (!adUnitId.empty()) ad->adUnitId_ = adUnitId;
    PerFormat& f = of(ad->format());
    ad->loading_ = true;
    // A result still queued for an earlier load is dropped, so two quick loads give one result.
    // loaded_ keeps its old value until that arrives.
    overtake(*ad, Track::Load);
    f.loading = ad;
    bool fill = false;
    // A kept answer goes before the settings and takes no draw from fillSource_, so the seeded
    // sequence does not move on.
    if (f.keptLoad) {
        fill = *f.keptLoad == AdOutcome::Load;
        f.keptLoad.reset();
    } else if (settings_.answerLoadsWhenTold) {
        return; // loading until the driver answers
    } else {
        fill = fills(ad->format());
    }
    ad->loadTask_ = queue(ad, {fill ? Event::Loaded : Event::FailedToLoad}, settings_.latency, Track::Load);
}

void SimulatedAdNetwork::show(const std::shared_ptr<SimulatedAd>& ad) {
    std::unique_lock lock(mutex_);
    note(std::string(nameOf(ad->format())) + " show");
    if (ad->format() == AdFormat::Banner) {
        ad->hidden_ = false;
        // A banner that is not loaded yet only loses its hidden mark here; apply() puts it on
        // screen when Loaded arrives.
        if (ad->loaded_ && !ad->onScreen_) putOnScreen(ad);
        return;
    }
    if (!ad->loaded_) {
        lock.unlock();
        engine::log::info("ads: the ", nameOf(ad->format()), " is not loaded, so it does not show");
        return;
    }
    // One load pays for one showing: another show() needs a new load first.
    ad->loaded_ = false;
    ad->shown_ = true;
    overtake(*ad, Track::End);
    const bool endsByItself = !settings_.endShowsWhenTold;
    if (ad->format() == AdFormat::Rewarded) {
        // With a latency of 50 ms and a 30 s video, Opening and Started come at 50 ms, Rewarded
        // and Closed at 30,050 ms.
        queue(ad, {Event::Opening, Event::Started}, settings_.latency, Track::None);
        if (endsByItself)
            ad->endTask_ = queue(ad, {Event::Rewarded, Event::Closed},
                                 settings_.latency + settings_.rewardedLength, Track::End);
    } else {
        queue(ad, {Event::Opening}, settings_.latency, Track::None);
        // With a close time of zero, the interstitial stays up until an answer closes it.
        if (endsByItself && settings_.interstitialCloseAfter.count() > 0)
            ad->endTask_ =
                queue(ad, {Event::Closed}, settings_.latency + settings_.interstitialCloseAfter, Track::End);
    }
    // Comes last because a kept answer is acted on in here: its Closed must be posted after
    // Opening to run after it, and endTask_ must already be set for the natural end to be
    // cancelled.
    putOnScreen(ad);
}

void SimulatedAdNetwork::hide(SimulatedAd& ad) {
    std::lock_guard lock(mutex_);
    note(std::string(nameOf(ad.format())) + " hide");
    // loaded_ is left alone, so a later show() brings a loaded banner straight back, while hidden_
    // stops a newly filled load from doing so.
    ad.hidden_ = true;
    ad.onScreen_ = false;
}

bool SimulatedAdNetwork::isLoaded(const SimulatedAd& ad) const {
    std::lock_guard lock(mutex_);
    note(std::string(nameOf(ad.format())) + " isLoaded");
    return ad.loaded_;
}

// The change must not call a network method that locks, since mutex_ is already held.
void SimulatedAdNetwork::underLock(const std::function<void()>& change) {
    std::lock_guard lock(mutex_);
    change();
}

bool SimulatedAdNetwork::fills(AdFormat format) {
    const double fill = format == AdFormat::Banner         ? settings_.bannerFill
                        : format == AdFormat::Interstitial ? settings_.interstitialFill
                                                           : settings_.rewardedFill;
    if (!(fill > 0.0)) return false; // also a fill that is not a number
    if (fill >= 1.0) return true;
    // Reached only for a fill strictly between 0 and 1, so fills of 0 or 1 leave the random
    // sequence where it was.
    return std::bernoulli_distribution(fill)(fillSource_);
}

void SimulatedAdNetwork::overtake(SimulatedAd& ad, Track track) {
    // The token catches a step the thread has already taken off its queue.
    if (track == Track::Load) {
        ++ad.loadToken_;
        // No task has the id 0 and ids are not reused, so a cancel finds nothing when no step was
        // queued or the step has already run.
        thread_.cancel(std::exchange(ad.loadTask_, 0));
    } else if (track == Track::End) {
        ++ad.endToken_;
        thread_.cancel(std::exchange(ad.endTask_, 0));
    }
}

AdEventThread::TaskId SimulatedAdNetwork::queue(const std::shared_ptr<SimulatedAd>& ad,
                                                std::vector<Event> events, std::chrono::milliseconds delay,
                                                Track track) {
    // The token is copied as it stands now. If it is 3 here and overtake() makes it 4, deliver()
    // sees the mismatch and drops the step.
    const std::uint64_t token = track == Track::Load  ? ad->loadToken_
                                : track == Track::End ? ad->endToken_
                                                      : 0;
    // The captured this stays valid because the destructor joins the thread before the members go.
    return thread_.post(
        delay, [this, ad, events = std::move(events), track, token] { deliver(ad, events, track, token); });
}

void SimulatedAdNetwork::putOnScreen(const std::shared_ptr<SimulatedAd>& ad) {
    PerFormat& f = of(ad->format());
    ad->onScreen_ = true;
    ad->closing_ = false;
    f.shown = ad;
    if (f.keptScreen) {
        const AdOutcome outcome = *f.keptScreen;
        // Cleared before it is acted on, so it answers one showing.
        f.keptScreen.reset();
        answerOnScreen(ad, outcome);
    }
}

void SimulatedAdNetwork::answerOnScreen(const std::shared_ptr<SimulatedAd>& ad, AdOutcome outcome) {
    if (outcome == AdOutcome::Open) {
        // A tap: a banner opens its page over the game; a full-screen ad is open already.
        if (ad->format() == AdFormat::Banner)
            queue(ad, {Event::Opening, Event::LeftApplication}, settings_.latency, Track::None);
        else
            queue(ad, {Event::LeftApplication}, settings_.latency, Track::None);
        return;
    }
    if (ad->format() == AdFormat::Banner) { // the banner's page closes; the strip stays
        queue(ad, {Event::Closed}, settings_.latency, Track::None);
        return;
    }
    // From here answer() keeps further outcomes for the next showing. The Closed below goes on
    // Track::None, where no later overtake() can drop it.
    ad->closing_ = true;
    overtake(*ad, Track::End); // the natural end, if queued, no longer comes
    if (ad->format() == AdFormat::Rewarded && outcome == AdOutcome::Complete)
        queue(ad, {Event::Rewarded, Event::Closed}, settings_.latency, Track::None);
    else
        queue(ad, {Event::Closed}, settings_.latency, Track::None);
}

// Runs under the lock just before the event's handler is called, so a handler that asks isLoaded()
// sees the new state.
void SimulatedAdNetwork::apply(SimulatedAd& ad, Event event) {
    PerFormat& f = of(ad.format());
    switch (event) {
    case Event::Loaded:
        ad.loading_ = false;
        ad.loaded_ = true;
        // A newer ad of the format may have taken this slot, and its load must stay open to
        // answers.
        if (f.loading.get() == &ad) f.loading.reset();
        // A banner needs no show() to appear: a filled load is enough unless hide() came first.
        // One already up stays as it is.
        if (ad.format() == AdFormat::Banner && !ad.hidden_ && !ad.onScreen_)
            putOnScreen(ad.shared_from_this());
        break;
    case Event::FailedToLoad:
        ad.loading_ = false;
        ad.loaded_ = false;
        if (f.loading.get() == &ad) f.loading.reset();
        if (ad.format() == AdFormat::Banner) ad.onScreen_ = false;
        break;
    case Event::Started:
        ad.playing_ = true;
        ad.playingSince_ = std::chrono::steady_clock::now();
        break;
    case Event::Rewarded:
        // The lock is free while the reward handler runs; without this mark an answer in that gap
        // would queue a second Closed.
        ad.closing_ = true;
        break;
    case Event::Closed:
        if (ad.format() == AdFormat::Banner) break; // only its page closed
        ad.onScreen_ = false;
        ad.closing_ = false;
        ad.playing_ = false;
        break;
    case Event::Opening:
    case Event::LeftApplication:
        break;
    }
}

void SimulatedAdNetwork::remember(const std::shared_ptr<SimulatedAd>& ad) {
    // The list holds weak pointers and so keeps no ad alive; dropping the expired ones here stops
    // it growing with each ad the game has let go.
    std::erase_if(made_, [](const std::weak_ptr<SimulatedAd>& m) { return m.expired(); });
    made_.push_back(ad);
}

void SimulatedAdNetwork::deliver(const std::shared_ptr<SimulatedAd>& ad, const std::vector<Event>& events,
                                 Track track, std::uint64_t token) {
    for (std::size_t i = 0; i < events.size(); ++i) {
        std::function<void()> handler;
        {
            std::lock_guard lock(mutex_);
            // Checked before the first event alone: once Rewarded has gone out, its Closed still
            // has to follow.
            if (i == 0) {
                const std::uint64_t now = track == Track::Load  ? ad->loadToken_
                                          : track == Track::End ? ad->endToken_
                                                                : token;
                if (now != token) return; // overtaken by an answer
            }
            apply(*ad, events[i]);
            handler = ad->handlerFor(events[i], settings_.failureMessage, settings_.reward);
        }
        // Outside the lock: a handler may ask the network something.
        if (handler) handler();
    }
}

} // namespace platform
