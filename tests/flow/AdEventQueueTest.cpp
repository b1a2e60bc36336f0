// The queue between the ad network's handlers and the frame: it keeps the events in order until a
// frame takes them, never holds more than its capacity, and what makes way when it is full leaves
// the game as every event would have (the wrapper's frame-start step acting on it shows that).

#include "ads/AdEventQueue.h"
#include "ads/AppControllerAds.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "base/RunState.h"
#include "flow/GameManager.h"
#include "flow/UI_Manager.h"
#include "platform/Services.h"
#include "platform/analytics/JsonlAnalytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Format = AdEvent::Format;
using What = AdEvent::What;

AdEvent event(Format format, What what, std::string message = {}) {
    return {format, what, {}, std::move(message)};
}

TEST(AdEventQueue, KeepsTheEventsInTheirOrderUntilTakenAndThenHoldsNone) {
    AdEventQueue queue;
    queue.post(event(Format::Banner, What::Loaded));
    queue.post(event(Format::RewardedVideo, What::Rewarded));
    queue.post(event(Format::Interstitial, What::FailedToLoad, "no fill"));
    EXPECT_EQ(queue.size(), 3u);
    const AdEventQueue::Taken taken = queue.take();
    ASSERT_EQ(taken.events.size(), 3u);
    EXPECT_TRUE(taken.events[0].sameKind(event(Format::Banner, What::Loaded)));
    EXPECT_TRUE(taken.events[1].sameKind(event(Format::RewardedVideo, What::Rewarded)));
    EXPECT_EQ(taken.events[2].message, "no fill");
    EXPECT_EQ(taken.madeWay, 0u);
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_TRUE(queue.take().events.empty());
}

TEST(AdEventQueue, WhenFullTheOldestOfAKindQueuedAgainMakesWayAndTheNewestOfEachKindStays) {
    AdEventQueue queue;
    // One reward first, then banner events that fill the queue, each with its own message.
    queue.post(event(Format::RewardedVideo, What::Rewarded));
    for (std::size_t k = 0; k < AdEventQueue::capacity + 10; ++k)
        queue.post(event(Format::Banner, What::FailedToLoad, std::to_string(k)));
    queue.post(event(Format::Banner, What::Loaded));
    EXPECT_EQ(queue.size(), AdEventQueue::capacity);
    const AdEventQueue::Taken taken = queue.take();
    ASSERT_EQ(taken.events.size(), AdEventQueue::capacity);
    EXPECT_EQ(taken.madeWay, 12u);
    EXPECT_TRUE(taken.events.front().sameKind(event(Format::RewardedVideo, What::Rewarded)))
        << "the only one of its kind stays, in its place";
    EXPECT_TRUE(taken.events.back().sameKind(event(Format::Banner, What::Loaded)));
    // The failures kept are the newest ones, still in their order.
    EXPECT_EQ(taken.events[1].message, "12");
    EXPECT_EQ(taken.events[taken.events.size() - 2].message, std::to_string(AdEventQueue::capacity + 9));
    EXPECT_EQ(queue.take().madeWay, 0u) << "told once";
}

// Threads posting with no frame to take anything: the queue stays within its capacity, loses no
// kind of event, and what is taken and what made way add up to what was posted.
TEST(AdEventQueue, ManyThreadsFloodingItNeverTakeItPastItsCapacityNorLoseAKind) {
    AdEventQueue queue;
    constexpr int threads = 4, each = 5000;
    std::atomic<bool> tooMany{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&, t] {
            for (int k = 0; k < each; ++k) {
                queue.post(event(static_cast<Format>((t + k) % AdEvent::formats),
                                 static_cast<What>(k % AdEvent::whats), std::to_string(k)));
                if (queue.size() > AdEventQueue::capacity) tooMany = true;
            }
        });
    for (std::thread& p : posters)
        p.join();
    EXPECT_FALSE(tooMany);
    const AdEventQueue::Taken taken = queue.take();
    EXPECT_EQ(taken.events.size() + taken.madeWay, static_cast<std::size_t>(threads * each));
    std::set<std::pair<Format, What>> kinds;
    for (const AdEvent& e : taken.events)
        kinds.insert({e.format, e.what});
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(AdEvent::formats * AdEvent::whats));
}

// The wrapper's step at a frame's start, over a queue that overflowed: the flags end as they would
// have with every event, and one video started from the panel is paid once.
class TakenAtFrameStart : public ::testing::Test {
protected:
    TakenAtFrameStart() {
        engine::RunStateRegistry::makeAllFresh();
        platform::services() = platform::Services{};
        platform::services().analytics = &analytics;
    }
    ~TakenAtFrameStart() override {
        platform::services() = platform::Services{};
        engine::RunStateRegistry::makeAllFresh();
    }
    platform::JsonlAnalytics analytics;
};

TEST_F(TakenAtFrameStart, AnOverflowedQueueLeavesTheFlagsAsEveryEventWouldAndPaysOneVideoOnce) {
    using G = GoogleMobileAdsDemoScript;
    GameManager::isFromLevelComplete = true; // the panel's watch-video button was pressed
    AppControllerAds::isAdmobIntLoading = true;
    for (std::size_t k = 0; k < 3 * AdEventQueue::capacity; ++k) {
        G::HandleRewardBasedVideoRewarded({"coins", 10});
        G::HandleAdFailedToLoad("timed out");
        G::HandleAdLoaded();
    }
    G::HandleInterstitialClosed();
    G::HandleRewardBasedVideoClosed();
    EXPECT_EQ(G::networkEvents.size(), AdEventQueue::capacity);
    EXPECT_TRUE(analytics.names().empty()) << "nothing happens before the frame takes them";

    G::TakeNetworkEvents();
    EXPECT_EQ(G::networkEvents.size(), 0u);
    EXPECT_TRUE(AppControllerAds::isAdMobBannerShowing) << "the banner's last event was its load";
    EXPECT_FALSE(AppControllerAds::isAdmobIntLoading);
    EXPECT_TRUE(GameManager::giveReward);
    EXPECT_FALSE(GameManager::isFromLevelComplete);
    EXPECT_FALSE(UI_Manager::GiveReward_SkipWatchVideo);
    EXPECT_EQ(analytics.names(), std::vector<std::string>{"150 Rewarded Video Completed"});
}

// Marks are read when the frame takes the reward, not when the network sent it: a press made
// after the reward was sent but before the frame decides what it pays for.
TEST_F(TakenAtFrameStart, TheRewardPaysForTheMarkTheFrameFinds) {
    using G = GoogleMobileAdsDemoScript;
    GameManager::isFromLevelComplete = true;
    G::HandleRewardBasedVideoRewarded({"coins", 10});
    // The skip button's press, between the reward's arrival and the frame.
    UI_Manager::watchVideoFromSkipBttn = true;
    GameManager::isFromLevelComplete = false;
    G::TakeNetworkEvents();
    EXPECT_TRUE(UI_Manager::GiveReward_SkipWatchVideo);
    EXPECT_FALSE(GameManager::giveReward);
    EXPECT_EQ(analytics.names(), std::vector<std::string>{"Skip Rewarded Video Completed"});
    G::HandleRewardBasedVideoRewarded({"coins", 10});
    G::TakeNetworkEvents();
    EXPECT_EQ(analytics.names().size(), 1u) << "a second reward finds no mark";
}

} // namespace
