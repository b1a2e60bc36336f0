// The rewarded video from both of the game's buttons, the level-complete panel's watch-video and
// the skip button's, through the real scenes (the first scene's ad-network wrapper, the menu, the
// game-play scene) and the real simulated ad network on its own thread. Each case ends in what
// the player is left with: the stored diamonds and level, and the analytics events in order.
//
// The network answers only what the test tells it (as in a driven run); its events still come
// from its thread after a few milliseconds of wall time, so the test waits for them in wall time
// and then lets the game see them in a frame.

#include "ads/AppControllerAds.h"
#include "ads/CP_AdsManager.h"
#include "ads/FetchAdsData.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "ads/RateUs.h"
#include "ads/RewardFlags.h"
#include "app/driver/StateDump.h"
#include "app/play/AudioLog.h"
#include "app/play/BuiltInPlayer.h"
#include "app/play/Finger.h"
#include "app/play/GameLoop.h"
#include "app/play/NameResolver.h"
#include "app/play/Session.h"
#include "app/program/GameComponents.h"
#include "app/program/GameStatics.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/components/UiSelection.h"
#include "flow/GameManager.h"
#include "flow/UI_Manager.h"
#include "platform/Services.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "shell/AppController.h"
#include "shell/MusicManager.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::AdFormat;
using platform::AdOutcome;
using Events = std::vector<std::string>;

platform::SimulatedAdSettings driven() {
    platform::SimulatedAdSettings s;
    s.latency = 2ms;
    s.answerLoadsWhenTold = true;
    s.endShowsWhenTold = true;
    return s;
}

// The whole game from its first scene, over the in-memory store, played through the headless
// devices as a script plays it.
class HandshakeGame {
public:
    HandshakeGame() {
        game.prefs->setInt("Accepted", 1);
        engine.random().seed(1);
        game.startGame("Splash");
        game.loop.onFrameEnd([this] { game.analytics.setGameTime(engine.time()); });
    }

    void wait(double seconds) { session.frames(session.framesFor(seconds)); }
    // Waits in wall time until the network has nothing queued or under way, then runs a frame so
    // the game acts on what came; again while that frame gave the network more to do.
    void settle() {
        for (int round = 0; round < 10; ++round) {
            ASSERT_TRUE(network.waitQuiet(5s)) << network.pending() << " events still to come";
            session.frames(1);
            if (network.pending() == 0) return;
        }
        FAIL() << "the network never went quiet";
    }
    void answer(AdFormat format, AdOutcome outcome) {
        network.answer(format, outcome);
        settle();
    }
    // A press as the player's finger makes it, landing in the next frame.
    void press(const std::string& alias) {
        const Resolved r = NameResolver::resolve(alias);
        ASSERT_TRUE(r.object) << r.error;
        ASSERT_TRUE(Finger(input, app).tap(*r.object)) << alias << " is off the screen";
        session.frames(1);
    }
    void toGamePlay() {
        wait(2.2); // the play button fades in
        press("play");
        wait(1);
        ASSERT_EQ(engine.activeSceneName(), "GamePlay");
        ASSERT_TRUE(player.waitUntil([] { return BuiltInPlayer::readyForDip(); }, engine.time() + 10,
                                     "the level's start"));
    }
    void solve() { ASSERT_TRUE(player.solve(engine.time() + 120)) << player.failure(); }
    // The wrapper shows a video as any control bound to its operation would, with no button's mark.
    void showVideoWithoutAButton() {
        ASSERT_TRUE(GoogleMobileAdsDemoScript::adMob.live());
        GoogleMobileAdsDemoScript::adMob->ShowRewardBasedVideo();
        settle();
    }
    bool noticeShown() const { return StateDump::of(session)["ui"]["noVideoShown"] == true; }
    // "Watch to the end to ...": the video closed before its end.
    bool closedNoticeShown() const { return StateDump::of(session)["ui"]["videoClosedShown"] == true; }
    bool watchPressable() const { return StateDump::of(session)["ui"]["watchVideoPressable"] == true; }
    bool videoShowing() const { return network.screen().rewarded.showing; }

    // The network is handed to the game before it is made, and goes first: its thread stops
    // before the analytics client it reports to.
    test::HeadlessGame game{platform::SqlitePreferenceStore::openInMemory(), {.ads = &network}};
    platform::SimulatedAdNetwork network{driven()};
    engine::Engine& engine = game.engine;
    Session& session = game.session;
    std::unique_ptr<platform::SqlitePreferenceStore>& prefs = game.prefs;
    platform::HeadlessApplication& app = game.app;
    platform::HeadlessInput& input = game.input;
    platform::JsonlAnalytics& analytics = game.analytics;
    BuiltInPlayer player{session};
};

struct HandshakeCase {
    const char* name;
    std::function<void(HandshakeGame&)> play; // from the first frame of the run
    int diamonds;                             // stored at the end
    int level;
    Events events;
};

void PrintTo(const HandshakeCase& c, std::ostream* out) {
    *out << c.name;
}

// From the level-complete panel: the level is won and counted before the button is pressed.
void watchFromThePanel(HandshakeGame& g, AdOutcome load) {
    g.network.answer(AdFormat::Rewarded, load); // for the wrapper's first request
    g.toGamePlay();
    g.solve();
    g.press("watch-video");
    g.settle();
}

void skipByVideo(HandshakeGame& g, AdOutcome load) {
    g.network.answer(AdFormat::Rewarded, load);
    g.toGamePlay();
    g.press("skip-video");
    g.settle();
}

const Events won = {"Level Complete"};
const Events watched = {"Level Complete", "150 Rewarded Video Impression"};
const Events paid = {"Level Complete", "150 Rewarded Video Impression", "150 Rewarded Video Completed"};
const Events skipWatched = {"Skip Rewarded Video Impression"};
const Events skipped = {"Skip Rewarded Video Impression", "Skip Rewarded Video Completed"};

const HandshakeCase cases[] = {
    {"PanelVideoWatchedToTheEndPays150Once",
     [](HandshakeGame& g) {
         watchFromThePanel(g, AdOutcome::Load);
         ASSERT_TRUE(g.videoShowing());
         g.answer(AdFormat::Rewarded, AdOutcome::Complete);
         EXPECT_FALSE(g.videoShowing());
         EXPECT_FALSE(g.closedNoticeShown()) << "watched to its end";
         for (int frame = 0; frame < 60 && g.engine.activeSceneName() == "GamePlay" &&
                             StateDump::of(g.session)["ui"]["levelCompleteShown"] == true;
              ++frame) {
             EXPECT_FALSE(g.watchPressable())
                 << "paid: it looks used until the panel leaves, frame " << frame;
             g.wait(1.0 / 60);
         }
         g.wait(5); // the diamonds fly in and the next level starts
     },
     150, 2, paid},
    {"PanelVideoClosedEarlyPaysNothingAndSaysWatchToTheEndForTwoSeconds",
     [](HandshakeGame& g) {
         watchFromThePanel(g, AdOutcome::Load);
         g.answer(AdFormat::Rewarded, AdOutcome::CloseEarly);
         EXPECT_FALSE(g.videoShowing());
         EXPECT_TRUE(g.closedNoticeShown());
         EXPECT_TRUE(g.watchPressable()) << "it paid nothing: it may be tried again";
         g.wait(1.8);
         EXPECT_TRUE(g.closedNoticeShown());
         g.wait(0.3);
         EXPECT_FALSE(g.closedNoticeShown());
         g.wait(5);
     },
     0, 2, watched},
    // Continue was held while the video played; once it closes unwatched it takes a press again.
    {"PanelVideoClosedEarlyLeavesContinueToPress",
     [](HandshakeGame& g) {
         watchFromThePanel(g, AdOutcome::Load);
         g.answer(AdFormat::Rewarded, AdOutcome::CloseEarly);
         g.wait(0.1);
         g.press("continue");
         g.wait(5);
     },
     50, 2, watched},
    {"PanelVideoThatFailedToLoadShowsTheNotice",
     [](HandshakeGame& g) {
         watchFromThePanel(g, AdOutcome::Fail);
         EXPECT_TRUE(g.noticeShown());
         EXPECT_FALSE(g.videoShowing());
         g.wait(1.1);
         EXPECT_FALSE(g.noticeShown());
     },
     0,
     2,
     {"Level Complete", "150 Rewarded Video Not Available"}},
    {"PanelRewardWithNeitherMarkPaysNothingMore",
     [](HandshakeGame& g) {
         watchFromThePanel(g, AdOutcome::Load);
         g.answer(AdFormat::Rewarded, AdOutcome::Complete);
         // The next video, shown by no button, is watched to its end too.
         g.answer(AdFormat::Rewarded, AdOutcome::Load);
         g.showVideoWithoutAButton();
         ASSERT_TRUE(g.videoShowing());
         g.answer(AdFormat::Rewarded, AdOutcome::Complete);
         g.wait(5);
     },
     150, 2, paid},
    // The panel's reward is the player's whenever it comes: one that arrives after the panel has
    // gone (Continue pressed, then the video) is paid in the next level.
    {"PanelRewardAfterTheNextLevelStartedIsPaidThere",
     [](HandshakeGame& g) {
         g.network.answer(AdFormat::Rewarded, AdOutcome::Load);
         g.toGamePlay();
         g.solve();
         g.press("continue");
         g.press("watch-video");
         g.settle();
         ASSERT_TRUE(g.videoShowing());
         g.wait(4); // the fifty land and the next level starts under the video
         ASSERT_EQ(StateDump::of(g.session)["level"]["number"], 2);
         EXPECT_EQ(g.prefs->getInt("Diamonds"), 50);
         g.answer(AdFormat::Rewarded, AdOutcome::Complete);
         g.wait(5);
     },
     200, 2, paid},
    {"SkipVideoWatchedToTheEndSkipsTheLevelOnce",
     [](HandshakeGame& g) {
         skipByVideo(g, AdOutcome::Load);
         ASSERT_TRUE(g.videoShowing());
         g.answer(AdFormat::Rewarded, AdOutcome::Complete);
         EXPECT_EQ(g.prefs->getInt("Level"), 2); // stored at once
         g.wait(1.5);                            // the reload, a second later
         EXPECT_EQ(g.engine.activeSceneName(), "GamePlay");
         EXPECT_EQ(StateDump::of(g.session)["level"]["number"], 2);
         g.wait(3);
     },
     0, 2, skipped},
    {"SkipVideoClosedEarlySkipsNothingAndSaysWatchToTheEndForTwoSeconds",
     [](HandshakeGame& g) {
         skipByVideo(g, AdOutcome::Load);
         g.answer(AdFormat::Rewarded, AdOutcome::CloseEarly);
         EXPECT_TRUE(g.closedNoticeShown());
         g.wait(1.8);
         EXPECT_TRUE(g.closedNoticeShown());
         g.wait(0.3);
         EXPECT_FALSE(g.closedNoticeShown());
         g.wait(1);
     },
     0, 1, skipWatched},
    {"SkipVideoThatFailedToLoadShowsTheNotice",
     [](HandshakeGame& g) {
         skipByVideo(g, AdOutcome::Fail);
         EXPECT_TRUE(g.noticeShown());
         g.wait(1.1);
         EXPECT_FALSE(g.noticeShown());
         g.wait(2);
     },
     0,
     1,
     {"Skip Rewarded Video Not Available"}},
    {"SkipRewardWithNeitherMarkSkipsNothingMore",
     [](HandshakeGame& g) {
         skipByVideo(g, AdOutcome::Load);
         g.answer(AdFormat::Rewarded, AdOutcome::Complete);
         g.wait(1.5); // the next level
         g.answer(AdFormat::Rewarded, AdOutcome::Load);
         g.showVideoWithoutAButton();
         ASSERT_TRUE(g.videoShowing());
         g.answer(AdFormat::Rewarded, AdOutcome::Complete);
         g.wait(3);
     },
     0, 2, skipped},
    {"SkipRewardAfterTheLevelWasWonIsDropped",
     [](HandshakeGame& g) {
         skipByVideo(g, AdOutcome::Load);
         g.solve(); // the video is still on screen when the level is won
         g.answer(AdFormat::Rewarded, AdOutcome::Complete);
         g.wait(3);
     },
     0,
     2,
     {"Skip Rewarded Video Impression", "Level Complete", "Skip Rewarded Video Completed"}},
};

class RewardedVideoHandshake : public ::testing::TestWithParam<HandshakeCase> {};

TEST_P(RewardedVideoHandshake, LeavesThePlayerWithWhatTheVideoEarned) {
    const HandshakeCase& c = GetParam();
    HandshakeGame game;
    c.play(game);
    if (HasFatalFailure()) return;
    game.settle();
    EXPECT_EQ(game.prefs->getInt("Diamonds"), c.diamonds);
    EXPECT_EQ(game.prefs->getInt("Level"), c.level);
    EXPECT_EQ(game.analytics.names(), c.events);
    EXPECT_FALSE(GameManager::giveReward);
    EXPECT_FALSE(UI_Manager::GiveReward_SkipWatchVideo);
}

INSTANTIATE_TEST_SUITE_P(BothButtons, RewardedVideoHandshake, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The handlers run on the network's thread, where the program's service table may already be
// cleared as it ends: they touch neither it nor the game, only the queue of events. The next frame
// acts on what they heard, on the main thread, with the table as the frame finds it.
TEST(RewardedVideoHandshakeServices, TheHandlersOnlyPostAndTheNextFrameReportsAndPays) {
    HandshakeGame game;
    watchFromThePanel(game, AdOutcome::Load);
    ASSERT_TRUE(game.videoShowing());
    const platform::Services table = platform::services();
    platform::services().analytics = nullptr;
    platform::services().ads = nullptr;
    game.network.answer(AdFormat::Rewarded, AdOutcome::Complete);
    ASSERT_TRUE(game.network.waitQuiet(5s));
    EXPECT_EQ(game.analytics.names(), watched) << "nothing is reported between frames";
    EXPECT_FALSE(GameManager::giveReward);
    EXPECT_TRUE(GameManager::isFromLevelComplete) << "the mark waits for the frame";
    EXPECT_GT(GoogleMobileAdsDemoScript::networkEvents.size(), 0u);

    platform::services() = table;
    game.settle();
    EXPECT_EQ(game.analytics.names(), paid);
    EXPECT_FALSE(GameManager::isFromLevelComplete);
    EXPECT_EQ(GoogleMobileAdsDemoScript::networkEvents.size(), 0u);
    game.wait(5);
    EXPECT_EQ(game.prefs->getInt("Diamonds"), 150);
}

} // namespace
