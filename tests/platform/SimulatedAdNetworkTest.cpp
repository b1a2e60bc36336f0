// The simulated ad network keeps a real SDK's contract: every event comes from its own thread
// after the latency, never from inside the call that caused it; each outcome brings its events in
// order; answers reach the ad loading or on screen, or wait for the next one; handlers are called
// after the game let go of the ad; and once the network is gone nothing is called any more.

#include "support/LogCapture.h"

#include "platform/ads/AdAnswer.h"
#include "platform/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace platform;
using namespace std::chrono_literals;
using Events = std::vector<std::string>;

// Writes down the ads' events from whatever thread calls them: their names in order, the threads
// they came on, and whether one came while the test was inside a call to the network.
class Recorder {
public:
    // The handlers hold a pointer to the recorder, so the tests declare it before the network: it
    // is then destroyed after the network's thread has stopped. The prefix tells several ads apart
    // in one list, as in "first loaded".
    AdEvents adEvents(const std::string& who = "") {
        return {
            [this, who] { note(who + "loaded"); },
            [this, who](const std::string& message) { note(who + "failedToLoad:" + message); },
            [this, who] { note(who + "opening"); },
            [this, who] { note(who + "closed"); },
            [this, who] { note(who + "leftApplication"); },
        };
    }
    RewardedVideoEvents videoEvents() {
        return {
            [this] { note("loaded"); },
            [this](const std::string& message) { note("failedToLoad:" + message); },
            [this] { note("opening"); },
            [this] { note("started"); },
            [this](const Reward& r) { note("rewarded:" + r.type + "x" + std::to_string(int(r.amount))); },
            [this] { note("closed"); },
            [this] { note("leftApplication"); },
        };
    }

    // A call of the test into the network: an event that arrives meanwhile came synchronously.
    template <class Call> void call(Call&& c) {
        // The flag marks a stretch of time, whichever thread an event comes on; threads() answers
        // the question of the thread.
        inCall_ = true;
        c();
        inCall_ = false;
    }

    // Returns a copy taken under the lock, so a test can go through it while events still arrive.
    Events events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::set<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    bool cameInsideACall() const { return insideACall_; }
    bool cameAfterTheEnd() const { return afterTheEnd_; }
    // To be called once the network's destructor has returned; any event noted from then on counts
    // as late.
    void theNetworkIsGone() { gone_ = true; }

    // Until `count` events have come; false after a generous while without them.
    bool waitFor(std::size_t count) const {
        // The condition is checked before sleeping too, so events that came before the call count.
        // It takes more than `count` as well; tests compare the exact list afterwards.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return events_.size() >= count; });
    }

private:
    void note(std::string event) {
        // Both flags are read before the lock is taken, so waiting for the lock cannot hide that
        // the event began inside a call or after the end.
        if (inCall_) insideACall_ = true;
        if (gone_) afterTheEnd_ = true;
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        // Event and thread are stored under one lock, so a test woken by waitFor finds both.
        threads_.insert(std::this_thread::get_id());
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    Events events_;
    std::set<std::thread::id> threads_;
    // Atomic because the test's thread sets them while the network's thread reads them, and the
    // other way round, outside the mutex.
    std::atomic<bool> inCall_{false}, insideACall_{false}, gone_{false}, afterTheEnd_{false};
};

SimulatedAdSettings quick() {
    SimulatedAdSettings s;
    // Short enough for quick tests, yet long enough for a call into the network to return before
    // its event is due.
    s.latency = 2ms;
    s.rewardedLength = 60s; // long enough that only an answer ends a video, unless a test says
    s.failureMessage = "test: no fill";
    s.reward = {"gems", 7};
    return s;
}

// Until the network has only `left` events queued or under way; false after a generous while.
bool quiet(const SimulatedAdNetwork& network, int left = 0) {
    // Polls pending() each millisecond for up to ten seconds. The match is exact: with `left` 1 it
    // waits for a single event to remain, as when a video is playing.
    for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
        if (network.pending() == left) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

std::string joined(const Events& events) {
    std::ostringstream out;
    for (const auto& e : events)
        out << e << " ";
    return out.str();
}

// One outcome: the steps a driver takes with one ad of a format, and the events they bring.
struct OutcomeCase {
    const char* name;
    AdFormat format;
    std::vector<std::string> steps; // load, show, quiet, or an outcome's name (an answer)
    // The whole list in order; an additional event fails the case just as a missing one does.
    Events expected;
    // One minute outlasts the wait at the end of a case, so a video that is shown needs either an
    // answer or a shorter length here.
    std::chrono::milliseconds videoLength = 60s;
    // The share of loads that fill: 1.0 for all of them, 0.0 for none.
    double fill = 1.0;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class SimulatedAdOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

// Plays the steps of one row against one ad and compares the events once the network is quiet.
// Only the ad of the row's format is made; the other pointers stay null, and the steps skip them.
TEST_P(SimulatedAdOutcomes, BringTheirEventsInOrder) {
    const OutcomeCase& c = GetParam();
    Recorder recorder;
    SimulatedAdSettings settings = quick();
    settings.rewardedLength = c.videoLength;
    // One value for the three formats will do, as a case uses only one of them.
    settings.bannerFill = settings.interstitialFill = settings.rewardedFill = c.fill;
    SimulatedAdNetwork network(settings);
    std::shared_ptr<BannerAd> banner;
    std::shared_ptr<InterstitialAd> interstitial;
    if (c.format == AdFormat::Banner)
        banner = network.createBanner("banner-unit", {360, 54}, AdPosition::Bottom, recorder.adEvents());
    if (c.format == AdFormat::Interstitial)
        interstitial = network.createInterstitial("interstitial-unit", recorder.adEvents());
    if (c.format == AdFormat::Rewarded) network.rewardedVideo().setEvents(recorder.videoEvents());

    for (const std::string& step : c.steps) {
        // Lets everything queued run out before the next step. Without it a show would come before
        // the load has finished and would be ignored.
        if (step == "quiet") {
            ASSERT_TRUE(quiet(network)) << "still " << network.pending() << " pending";
        } else if (step == "load") {
            recorder.call([&] {
                if (banner) banner->load({});
                if (interstitial) interstitial->load({});
                if (c.format == AdFormat::Rewarded) network.rewardedVideo().load({}, "rewarded-unit");
            });
        } else if (step == "show") {
            recorder.call([&] {
                if (banner) banner->show();
                if (interstitial) interstitial->show();
                if (c.format == AdFormat::Rewarded) network.rewardedVideo().show();
            });
        } else {
            // Any other word must be the name of an outcome, so a misspelt step fails the case
            // instead of being passed over.
            const auto outcome = adOutcomeNamed(step);
            ASSERT_TRUE(outcome) << step;
            recorder.call([&] { network.answer(c.format, *outcome); });
        }
    }
    // Events of the last step are still queued when the loop ends.
    ASSERT_TRUE(quiet(network));
    EXPECT_EQ(recorder.events(), c.expected) << "got " << joined(recorder.events());
    EXPECT_FALSE(recorder.cameInsideACall());
}

// The recorder's prefix followed by the failureMessage of quick(); the three have to change
// together.
const std::string failed = "failedToLoad:test: no fill";

// Rows with the answer before its step, such as "fail" then "load", show that an answer is kept
// until something can take it. A banner needs no "show": it is on screen once filled, so a kept
// "open" follows its "loaded". For an interstitial "complete" ends it as "close" does, while for a
// video only "complete" or playing to the end brings the reward. In the last row the show is
// ignored and the answer finds nothing to act on, so no event comes.
INSTANTIATE_TEST_SUITE_P(
    EachFormat, SimulatedAdOutcomes,
    ::testing::Values(
        OutcomeCase{"BannerFills", AdFormat::Banner, {"load"}, {"loaded"}},
        OutcomeCase{"BannerDoesNotFill", AdFormat::Banner, {"load"}, {failed}, 60s, 0.0},
        OutcomeCase{"BannerLoadAnsweredFail", AdFormat::Banner, {"load", "fail"}, {failed}},
        OutcomeCase{"BannerTappedAndBack",
                    AdFormat::Banner,
                    {"load", "quiet", "open", "quiet", "close"},
                    {"loaded", "opening", "leftApplication", "closed"}},
        OutcomeCase{"BannerTapKeptForWhenItShows",
                    AdFormat::Banner,
                    {"open", "load"},
                    {"loaded", "opening", "leftApplication"}},
        OutcomeCase{"InterstitialFills", AdFormat::Interstitial, {"load"}, {"loaded"}},
        OutcomeCase{"InterstitialDoesNotFill", AdFormat::Interstitial, {"load"}, {failed}, 60s, 0.0},
        OutcomeCase{"InterstitialLoadAnsweredFail", AdFormat::Interstitial, {"fail", "load"}, {failed}},
        OutcomeCase{"InterstitialShownAndClosed",
                    AdFormat::Interstitial,
                    {"load", "quiet", "show", "close"},
                    {"loaded", "opening", "closed"}},
        OutcomeCase{"InterstitialTapped",
                    AdFormat::Interstitial,
                    {"load", "quiet", "show", "open", "quiet", "complete"},
                    {"loaded", "opening", "leftApplication", "closed"}},
        OutcomeCase{"VideoFills", AdFormat::Rewarded, {"load"}, {"loaded"}},
        OutcomeCase{"VideoDoesNotFill", AdFormat::Rewarded, {"load"}, {failed}, 60s, 0.0},
        OutcomeCase{"VideoLoadAnsweredFailWhileLoading", AdFormat::Rewarded, {"load", "fail"}, {failed}},
        OutcomeCase{"VideoPlaysToItsEnd",
                    AdFormat::Rewarded,
                    {"load", "quiet", "show"},
                    {"loaded", "opening", "started", "rewarded:gemsx7", "closed"},
                    30ms},
        OutcomeCase{"VideoAnsweredComplete",
                    AdFormat::Rewarded,
                    {"load", "quiet", "show", "complete"},
                    {"loaded", "opening", "started", "rewarded:gemsx7", "closed"}},
        OutcomeCase{"VideoClosedEarly",
                    AdFormat::Rewarded,
                    {"load", "quiet", "show", "close-early"},
                    {"loaded", "opening", "started", "closed"}},
        OutcomeCase{"VideoCloseKeptForItsShow",
                    AdFormat::Rewarded,
                    {"close", "load", "quiet", "show"},
                    {"loaded", "opening", "started", "closed"}},
        OutcomeCase{"VideoCompleteKeptForItsShow",
                    AdFormat::Rewarded,
                    {"complete", "load", "quiet", "show"},
                    {"loaded", "opening", "started", "rewarded:gemsx7", "closed"}},
        OutcomeCase{"VideoNotShownUnlessLoaded", AdFormat::Rewarded, {"show", "quiet", "complete"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimulatedAdNetwork, EveryEventComesFromTheNetworksOwnThreadNeverFromInsideACall) {
    Recorder recorder;
    SimulatedAdNetwork network(quick());
    auto banner = network.createBanner("b", {360, 54}, AdPosition::Bottom, recorder.adEvents());
    auto interstitial = network.createInterstitial("i", recorder.adEvents());
    network.rewardedVideo().setEvents(recorder.videoEvents());
    recorder.call([&] {
        banner->load({});
        interstitial->load({});
        network.rewardedVideo().load({}, "r");
    });
    // The shows below work only on ads that have loaded, so the three loads must have come first.
    ASSERT_TRUE(recorder.waitFor(3));
    recorder.call([&] {
        interstitial->show();
        network.answer(AdFormat::Interstitial, AdOutcome::Close);
        network.rewardedVideo().show();
        network.answer(AdFormat::Rewarded, AdOutcome::Complete);
        network.answer(AdFormat::Banner, AdOutcome::Open);
    });
    // Three loads, then opening and closed for the interstitial, opening, started, rewarded and
    // closed for the video, opening and leftApplication for the banner: 11 in all.
    ASSERT_TRUE(recorder.waitFor(3 + 2 + 4 + 2)) << joined(recorder.events());

    // A set with exactly one member: no event came on any other thread, the test's own included.
    EXPECT_EQ(recorder.threads(), std::set{network.eventThreadId()});
    EXPECT_NE(network.eventThreadId(), std::this_thread::get_id());
    EXPECT_FALSE(recorder.cameInsideACall());
}

TEST(SimulatedAdNetwork, AnInterstitialClosesByItselfWhenTheSettingsSaySo) {
    Recorder recorder;
    SimulatedAdSettings settings = quick();
    settings.interstitialCloseAfter = 5ms;
    SimulatedAdNetwork network(settings);
    auto interstitial = network.createInterstitial("i", recorder.adEvents());
    interstitial->load({});
    ASSERT_TRUE(quiet(network));
    interstitial->show();
    // The closing is queued as soon as the ad is shown, so quiet is reached only after it has
    // closed itself.
    ASSERT_TRUE(quiet(network));
    EXPECT_EQ(recorder.events(), (Events{"loaded", "opening", "closed"}));
    EXPECT_FALSE(network.screen().interstitial.showing);
}

// A driven run: nothing the wall clock decides reaches the game. Loads wait for the driver's
// answer, and what is on screen stays there until the driver ends it.
TEST(SimulatedAdNetwork, ToldOnlyLoadsWaitForAnAnswerAndShowsForTheirEnd) {
    Recorder recorder;
    SimulatedAdSettings settings = quick();
    // With this, load queues nothing until an answer comes, whatever the latency and the fill say.
    settings.answerLoadsWhenTold = true;
    settings.endShowsWhenTold = true;
    settings.rewardedLength = 5ms;         // would end at once, were it not told only
    settings.interstitialCloseAfter = 5ms; // likewise
    SimulatedAdNetwork network(settings);
    network.rewardedVideo().setEvents(recorder.videoEvents());
    auto interstitial = network.createInterstitial("i", recorder.adEvents("i "));
    auto banner = network.createBanner("b", {360, 54}, AdPosition::Bottom, recorder.adEvents("b "));
    network.rewardedVideo().load({}, "r");
    interstitial->load({});
    banner->load({});
    // A load waiting for its answer is not counted as pending, so a driver can wait for quiet and
    // then decide.
    EXPECT_EQ(network.pending(), 0) << "nothing queued: the loads wait";
    std::this_thread::sleep_for(20ms); // ten latencies
    EXPECT_EQ(recorder.events(), Events{});
    EXPECT_FALSE(network.rewardedVideo().isLoaded() || interstitial->isLoaded());

    network.answer(AdFormat::Rewarded, AdOutcome::Load);
    network.answer(AdFormat::Interstitial, AdOutcome::Load);
    // The banner is refused while the others fill, which shows that each answer goes to its own
    // format.
    network.answer(AdFormat::Banner, AdOutcome::Fail);
    EXPECT_TRUE(network.waitQuiet(5s));
    EXPECT_TRUE(network.rewardedVideo().isLoaded() && interstitial->isLoaded());
    EXPECT_FALSE(network.screen().banner.showing);

    network.rewardedVideo().show();
    interstitial->show();
    EXPECT_TRUE(network.waitQuiet(5s)) << "no end queued: quiet once they opened";
    // Longer than the 5 ms after which both would have ended by the clock.
    std::this_thread::sleep_for(20ms);
    SimulatedAdScreen s = network.screen();
    EXPECT_TRUE(s.rewarded.showing && s.interstitial.showing);
    // 5 ms are 0.005 seconds; the countdown does not run while only the driver can end the video.
    EXPECT_DOUBLE_EQ(s.videoSecondsLeft, 0.005) << "the countdown stands at the whole length";

    network.answer(AdFormat::Rewarded, AdOutcome::Complete);
    network.answer(AdFormat::Interstitial, AdOutcome::Close);
    EXPECT_TRUE(network.waitQuiet(5s));
    s = network.screen();
    EXPECT_FALSE(s.rewarded.showing || s.interstitial.showing);
    // The events follow the order of the calls made: the loads as they were answered, the video
    // before the interstitial when shown, and the same again when ended.
    EXPECT_EQ(recorder.events(), (Events{"loaded", "i loaded", "b failedToLoad:test: no fill", "opening",
                                         "started", "i opening", "rewarded:gemsx7", "closed", "i closed"}))
        << joined(recorder.events());
}

// waitQuiet returns true when nothing is queued or running, and false if that has not happened
// within the limit.
TEST(SimulatedAdNetwork, WaitingForQuietEndsWhenTheLastEventHasRunOrAtTheLimit) {
    Recorder recorder;
    SimulatedAdSettings settings = quick();
    // Long enough for the check with a limit of 0 ms to find the load still queued.
    settings.latency = 30ms;
    SimulatedAdNetwork network(settings);
    network.rewardedVideo().setEvents(recorder.videoEvents());
    // A limit of zero makes the call a plain question that does not wait.
    EXPECT_TRUE(network.waitQuiet(0ms)) << "quiet from the start";
    network.rewardedVideo().load({}, "r");
    EXPECT_FALSE(network.waitQuiet(0ms)) << "its load is queued";
    EXPECT_TRUE(network.waitQuiet(5s));
    EXPECT_EQ(recorder.events(), Events{"loaded"}) << "the handler has run when the wait ends";
    network.rewardedVideo().show();
    // Waits for loaded, opening and started, so that only the end of the video is left in the
    // queue.
    EXPECT_TRUE(recorder.waitFor(3));
    EXPECT_FALSE(network.waitQuiet(1ms)) << "a video playing to its end a minute away";
}

TEST(SimulatedAdNetwork, AnInterstitialIsShownOnce) {
    test::LogCapture log;
    Recorder recorder;
    SimulatedAdNetwork network(quick());
    auto interstitial = network.createInterstitial("i", recorder.adEvents());
    EXPECT_FALSE(interstitial->isLoaded());
    interstitial->load({});
    ASSERT_TRUE(quiet(network));
    EXPECT_TRUE(interstitial->isLoaded());

    interstitial->show();
    // Not loaded from the moment show returns, before the opening event has come.
    EXPECT_FALSE(interstitial->isLoaded());
    interstitial->show();   // not loaded: nothing
    interstitial->load({}); // shown once: refused
    network.answer(AdFormat::Interstitial, AdOutcome::Close);
    ASSERT_TRUE(quiet(network));

    EXPECT_EQ(recorder.events(), (Events{"loaded", "opening", "closed"}));
    EXPECT_FALSE(interstitial->isLoaded());
    // The second load must be refused with a logged reason, since it brings no event that would
    // tell the game.
    const std::string lines = joined(log.lines);
    EXPECT_NE(lines.find("shown once"), std::string::npos) << lines;
}

TEST(SimulatedAdNetwork, AnAnswerWithNothingToTakeItIsKeptForTheNextRequestOnly) {
    Recorder recorder;
    SimulatedAdNetwork network(quick());
    // Kept by format, not by ad, so it reaches the first interstitial that loads later.
    network.answer(AdFormat::Interstitial, AdOutcome::Fail); // before any interstitial exists
    auto first = network.createInterstitial("i", recorder.adEvents("first "));
    first->load({});
    ASSERT_TRUE(quiet(network));
    auto second = network.createInterstitial("i", recorder.adEvents("second "));
    // Loads as the settings say: the first ad has used the kept answer up.
    second->load({});
    ASSERT_TRUE(quiet(network));

    // An answer on screen waits for the next show and leaves the load alone.
    network.answer(AdFormat::Interstitial, AdOutcome::Close);
    // Close is an answer for an ad on screen, so a loaded ad is not affected and takes it when it
    // is shown.
    EXPECT_TRUE(second->isLoaded());
    second->show();
    ASSERT_TRUE(quiet(network));

    EXPECT_EQ(recorder.events(), (Events{"first failedToLoad:test: no fill", "second loaded",
                                         "second opening", "second closed"}));
}

// Two interstitials are alive at once, one on screen and one loading. Fail can only concern the
// load and Close only the show, so each answer finds its ad although both name the same format.
TEST(SimulatedAdNetwork, AnswersReachTheAdLoadingAndTheAdOnScreenApart) {
    // The game shows the interstitial and at once makes and loads the next one.
    Recorder recorder;
    SimulatedAdNetwork network(quick());
    auto shown = network.createInterstitial("i", recorder.adEvents("shown "));
    shown->load({});
    ASSERT_TRUE(quiet(network));
    shown->show();
    auto next = network.createInterstitial("i", recorder.adEvents("next "));
    next->load({});
    network.answer(AdFormat::Interstitial, AdOutcome::Fail);
    network.answer(AdFormat::Interstitial, AdOutcome::Close);
    ASSERT_TRUE(quiet(network));

    const Events events = recorder.events();
    // Compared as a set, because the events of the two ads may interleave and only their presence
    // matters here.
    EXPECT_EQ(std::set(events.begin(), events.end()),
              (std::set<std::string>{"shown loaded", "shown opening", "shown closed",
                                     "next failedToLoad:test: no fill"}))
        << joined(events);
}

TEST(SimulatedAdNetwork, HandlersAreCalledAfterTheGameLetGoOfTheAd) {
    Recorder recorder;
    SimulatedAdNetwork network(quick());
    auto interstitial = network.createInterstitial("i", recorder.adEvents());
    interstitial->load({});
    // The game drops its last pointer before the latency has passed, so the network itself has to
    // keep what the event needs.
    interstitial.reset(); // its loaded event is still to come
    ASSERT_TRUE(recorder.waitFor(1));

    interstitial = network.createInterstitial("i", recorder.adEvents());
    interstitial->load({});
    ASSERT_TRUE(recorder.waitFor(2));
    interstitial->show();
    // The same while on screen: the ad must still take the answer and report that it closed,
    // though the game no longer holds it.
    interstitial.reset(); // on screen: the viewer closes it later
    network.answer(AdFormat::Interstitial, AdOutcome::Close);
    ASSERT_TRUE(quiet(network));

    // "loaded" stands twice, once for each of the two ads made.
    EXPECT_EQ(recorder.events(), (Events{"loaded", "loaded", "opening", "closed"}));
}

TEST(SimulatedAdNetwork, GoingWithEventsQueuedDropsThemJoinsAndCallsNothingAfterwards) {
    Recorder recorder;
    SimulatedAdSettings settings = quick();
    settings.latency = 1h; // nothing is due before the network goes
    // Held by a pointer so the network can be destroyed in the middle of the test, while the ads
    // and the recorder live on.
    auto network = std::make_unique<SimulatedAdNetwork>(settings);
    auto banner = network->createBanner("b", {360, 54}, AdPosition::Bottom, recorder.adEvents());
    network->rewardedVideo().setEvents(recorder.videoEvents());
    std::vector<std::shared_ptr<InterstitialAd>> interstitials;
    for (int i = 0; i < 20; ++i) {
        interstitials.push_back(network->createInterstitial("i", recorder.adEvents()));
        interstitials.back()->load({});
    }
    banner->load({});
    network->rewardedVideo().load({}, "r");
    // 20 interstitials, one banner and one video, each with one load queued.
    EXPECT_EQ(network->pending(), 22);

    network.reset(); // would take an hour if it waited for them
    recorder.theNetworkIsGone();
    // The ads the game still holds do nothing now.
    banner->load({});
    banner->hide();
    interstitials.front()->load({});
    interstitials.front()->show();
    EXPECT_FALSE(interstitials.front()->isLoaded());

    EXPECT_TRUE(recorder.events().empty()) << joined(recorder.events());
    // Stays false only if neither the queue nor the calls just made have reached a handler.
    EXPECT_FALSE(recorder.cameAfterTheEnd());
}

// Destroys the network while its thread stands inside a handler. The destructor must wait for that
// handler, then drop the event queued behind it.
TEST(SimulatedAdNetwork, GoingWhileAHandlerRunsLetsItFinishAndCallsNothingAfterwards) {
    Recorder recorder;
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, release = false;
    SimulatedAdSettings settings = quick();
    auto network = std::make_unique<SimulatedAdNetwork>(settings);
    AdEvents events = recorder.adEvents();
    // Replaces the recording handler with one that reports its start and then blocks, so no event
    // of the first ad is written down. Waiting on the condition frees the mutex, which the test
    // and the releaser need.
    events.loaded = [&] {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    };
    auto first = network->createInterstitial("i", events);
    auto later = network->createInterstitial("i", recorder.adEvents());
    first->load({});
    {
        std::unique_lock lock(mutex);
        // Goes on only when the handler is surely running; otherwise the network might go before
        // it began, and the test would check the wrong case.
        ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return entered; }));
    }
    later->load({}); // queued behind the running handler
    // A thread of its own is needed because reset() below blocks this one until the handler
    // returns; releasing it after the reset would wait forever.
    std::thread releaser([&] {
        std::this_thread::sleep_for(20ms); // let the destructor begin waiting
        std::lock_guard lock(mutex);
        release = true;
        changed.notify_all();
    });
    network.reset();
    recorder.theNetworkIsGone();
    releaser.join();

    // Empty because the first handler records nothing and the event of `later` was dropped, though
    // its latency may have passed by then.
    EXPECT_TRUE(recorder.events().empty()) << joined(recorder.events());
    EXPECT_FALSE(recorder.cameAfterTheEnd());
}

// The end of a playing video counts as one pending event from the moment it starts.
TEST(SimulatedAdNetwork, PendingCountsEventsUnderWayAndAVideoPlaying) {
    Recorder recorder;
    SimulatedAdNetwork network(quick());
    network.rewardedVideo().setEvents(recorder.videoEvents());
    EXPECT_EQ(network.pending(), 0);
    network.rewardedVideo().load({}, "r");
    ASSERT_TRUE(quiet(network));
    network.rewardedVideo().show();
    ASSERT_TRUE(recorder.waitFor(3)); // loaded, opening, started
    EXPECT_TRUE(quiet(network, 1));   // its end, a minute away
    network.answer(AdFormat::Rewarded, AdOutcome::CloseEarly);
    // Closing early takes the queued end away too; if it stayed, the count would remain at 1 for a
    // minute and this wait would fail.
    ASSERT_TRUE(quiet(network));
    EXPECT_EQ(recorder.events(), (Events{"loaded", "opening", "started", "closed"}));
}

TEST(SimulatedAdNetwork, FillsBetweenNeverAndAlwaysRepeatWithTheirSeed) {
    // Makes a new network for each run, so the draws depend on the seed alone and nothing carries
    // over from the run before.
    const auto fills = [](std::uint64_t seed) {
        Recorder recorder;
        SimulatedAdSettings settings = quick();
        settings.interstitialFill = 0.5;
        settings.fillSeed = seed;
        SimulatedAdNetwork network(settings);
        std::vector<std::shared_ptr<InterstitialAd>> ads;
        for (int i = 0; i < 24; ++i) {
            // The index in the prefix makes the list show which of the 24 loads filled, so equal
            // lists mean equal draws in the same order.
            ads.push_back(network.createInterstitial("i", recorder.adEvents(std::to_string(i) + " ")));
            ads.back()->load({});
            // Not a fatal assertion, since those cannot be used in a lambda that returns a value.
            EXPECT_TRUE(quiet(network)); // one at a time, so the events are in load order
        }
        return recorder.events();
    };
    const Events first = fills(42);
    EXPECT_EQ(first, fills(42));
    const std::string all = joined(first);
    // Both outcomes must occur, or a network that always fills would pass the comparison above as
    // well.
    EXPECT_NE(all.find(" loaded"), std::string::npos) << all;
    EXPECT_NE(all.find("failedToLoad"), std::string::npos) << all;
}

TEST(SimulatedAdNetwork, TheScreenShowsWhatIsLoadedAndOnScreen) {
    Recorder recorder;
    SimulatedAdNetwork network(quick());
    EXPECT_FALSE(network.screen().initialized);
    // Consent has three states: given, refused and not yet asked, the last being the empty
    // optional.
    EXPECT_FALSE(network.screen().mediationConsent.has_value());
    network.initialize("app-id");
    network.setMediationConsent(true);
    network.rewardedVideo().setEvents(recorder.videoEvents());
    auto banner = network.createBanner("b", {400, 60}, AdPosition::Bottom, recorder.adEvents());
    auto interstitial = network.createInterstitial("i", recorder.adEvents());
    banner->load({});
    interstitial->load({});
    network.rewardedVideo().load({}, "r");
    ASSERT_TRUE(quiet(network));

    SimulatedAdScreen s = network.screen();
    EXPECT_TRUE(s.initialized);
    EXPECT_EQ(s.appId, "app-id");
    EXPECT_EQ(s.mediationConsent, true);
    // The banner is showing although show() was not called: a banner goes on screen when it fills,
    // unlike the other two formats.
    EXPECT_TRUE(s.banner.loaded && s.banner.showing);
    EXPECT_TRUE(s.bannerStrip.visible);
    EXPECT_EQ(s.bannerStrip.position, AdPosition::Bottom);
    EXPECT_EQ(s.bannerStrip.size, (AdSize{400, 60}));
    EXPECT_TRUE(s.interstitial.loaded && !s.interstitial.showing);
    EXPECT_TRUE(s.rewarded.loaded && !s.rewarded.showing);
    EXPECT_EQ(s.fullScreen, SimulatedAdScreen::FullScreen::None);
    EXPECT_EQ(s.pending, 0);

    banner->hide();
    interstitial->show();
    // Read without waiting: hide and show change the screen at once, and only their events come
    // later.
    s = network.screen();
    EXPECT_FALSE(s.bannerStrip.visible || s.banner.showing);
    // Loaded and showing exclude each other for full-screen ads; showing one uses up what was
    // loaded.
    EXPECT_TRUE(s.interstitial.showing && !s.interstitial.loaded);
    EXPECT_EQ(s.fullScreen, SimulatedAdScreen::FullScreen::Interstitial);

    network.answer(AdFormat::Interstitial, AdOutcome::Close);
    banner->show();
    network.rewardedVideo().show();
    // Seven events. By then the interstitial has closed, so the video is the only full-screen ad
    // and the check of fullScreen has one answer.
    ASSERT_TRUE(
        recorder.waitFor(3 + 2 + 2)); // the loads, the interstitial's opening and close, the video's start
    s = network.screen();
    EXPECT_TRUE(s.bannerStrip.visible);
    EXPECT_FALSE(s.interstitial.showing);
    EXPECT_TRUE(s.rewarded.showing && !s.rewarded.loaded);
    EXPECT_EQ(s.fullScreen, SimulatedAdScreen::FullScreen::RewardedVideo);
    // A range and not a value, since the countdown runs with the clock from the 60 seconds of
    // quick().
    EXPECT_GT(s.videoSecondsLeft, 0.0);
    EXPECT_LE(s.videoSecondsLeft, 60.0);
}

// An empty id is reported in the log but does not stop the start: the network counts as
// initialised all the same.
TEST(SimulatedAdNetwork, InitialisingWithoutAnApplicationIdSaysSo) {
    test::LogCapture log;
    SimulatedAdNetwork network(quick());
    network.initialize("");
    EXPECT_TRUE(network.screen().initialized);
    const std::string lines = joined(log.lines);
    EXPECT_NE(lines.find("empty application id"), std::string::npos) << lines;
}

struct BannerSizeCase {
    int width;
    AdSize size;
};

void PrintTo(const BannerSizeCase& c, std::ostream* out) {
    *out << "width " << c.width;
}

class SimulatedAdBannerSize : public ::testing::TestWithParam<BannerSizeCase> {};

// The height is 0.15 of the width, rounded and then held within the bounds. 360 gives 54; 410
// gives 61.5, so 62; 320 gives 48, raised to 50; 1080 gives 162, lowered to 90. A width of zero or
// less gives an empty size instead of the minimum height.
TEST_P(SimulatedAdBannerSize, IsTheWidthBy15HundredthsOfItKeptWithin50And90) {
    SimulatedAdNetwork network(quick());
    EXPECT_EQ(network.portraitAnchoredAdaptiveBannerSize(GetParam().width), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Widths, SimulatedAdBannerSize,
                         ::testing::Values(BannerSizeCase{320, {320, 50}}, BannerSizeCase{360, {360, 54}},
                                           BannerSizeCase{410, {410, 62}}, BannerSizeCase{600, {600, 90}},
                                           BannerSizeCase{1080, {1080, 90}}, BannerSizeCase{0, {0, 0}},
                                           BannerSizeCase{-5, {0, 0}}),
                         [](const auto& info) {
                             const int w = info.param.width;
                             // Test names may not contain a minus sign, so -5 becomes
                             // "WidthMinus5".
                             return (w < 0 ? "WidthMinus" : "Width") + std::to_string(w < 0 ? -w : w);
                         });

TEST(SimulatedAdNetwork, TheSafeAreaWidthAndTheBannerRuleComeFromTheSettings) {
    // The default width, with no settings given.
    EXPECT_EQ(SimulatedAdNetwork().safeAreaWidth(), 360);
    SimulatedAdSettings settings;
    settings.safeAreaWidth = 411;
    settings.bannerHeightRatio = 0.1;
    settings.bannerMinHeight = 32;
    settings.bannerMaxHeight = 100;
    SimulatedAdNetwork network(settings);
    EXPECT_EQ(network.safeAreaWidth(), 411);
    // 411 x 0.1 is 41.1, rounded to 41; for a width of 200 it is 20, raised to the minimum of 32.
    EXPECT_EQ(network.portraitAnchoredAdaptiveBannerSize(411), (AdSize{411, 41}));
    EXPECT_EQ(network.portraitAnchoredAdaptiveBannerSize(200), (AdSize{200, 32}));
}

// Each name must read back as the value it came from, so scripts and logs can share the same
// words.
TEST(AdAnswerNames, ReadAsAScriptWritesThem) {
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        EXPECT_EQ(adFormatNamed(nameOf(f)), f);
    for (AdOutcome o : {AdOutcome::Load, AdOutcome::Fail, AdOutcome::Open, AdOutcome::Close,
                        AdOutcome::Complete, AdOutcome::CloseEarly})
        EXPECT_EQ(adOutcomeNamed(nameOf(o)), o);
    EXPECT_EQ(nameOf(AdOutcome::CloseEarly), "close-early");
    // Unknown words give an empty optional and not a default, and capitals count: "Complete" is
    // not "complete".
    EXPECT_EQ(adFormatNamed("video"), std::nullopt);
    EXPECT_EQ(adOutcomeNamed("Complete"), std::nullopt);
}

} // namespace
