// The game-play registry and the end of a level: the creation step, the level-complete screen,
// the rewards, and the move to the next level after the 49th landing.

#include "FlowFixture.h"

#include "engine/components/ParticleSystem.h"
#include "flow/DiamondScript.h"

#include <vector>

namespace {

using flowtest::FlowFixture;

class GameManagerFlow : public FlowFixture {};

TEST_F(GameManagerFlow, CreationStepClearsOnlyThePerLevelFlagsAndRestartsTheMusic) {
    loadGamePlay();
    manager().SetGameOver();
    ASSERT_TRUE(press("Canvas/Panel/Continue")); // Continue is now spent for this level
    GameManager::diamondSpawned = 37;
    GameManager::isFromLevelComplete = true;
    UI_Manager::watchVideoFromSkipBttn = true;
    const int musicStarts = musicSource().playCount();

    ASSERT_EQ(engine.loadSceneNow("GamePlay"), "");
    EXPECT_FALSE(GameManager::isGameOver); // the new level's dipping object takes taps again
    EXPECT_EQ(GameManager::diamondSpawned, 0);
    // Only the reward handler and the watch-video buttons consume these.
    EXPECT_TRUE(GameManager::isFromLevelComplete);
    EXPECT_TRUE(UI_Manager::watchVideoFromSkipBttn);
    EXPECT_EQ(musicSource().playCount(), musicStarts + 1);
    EXPECT_EQ(musicSource().clip, assets.clip("theme"));
    EXPECT_TRUE(musicSource().loop);
    EXPECT_TRUE(musicSource().isPlaying());

    // Continue pays again in the new level.
    frames(1);
    manager().SetGameOver();
    const int before = stored("Diamonds");
    ASSERT_TRUE(press("Canvas/Panel/Continue"));
    EXPECT_EQ(stored("Diamonds"), before + 50);
}

TEST_F(GameManagerFlow, LoadingGamePlayTwiceLeavesTheNewestManagerAsInstance) {
    loadGamePlay();
    engine::Ref<GameManager> first = GameManager::instance;
    ASSERT_TRUE(first);
    first->ReloadLevel();
    frames(1); // the load takes effect at the end of the frame
    engine::Ref<GameManager> second = GameManager::instance;
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    second->ReloadLevel();
    frames(1);
    EXPECT_FALSE(second);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance.get(), engine.find("Manager")->GetComponent<GameManager>());
    EXPECT_EQ(engine.activeSceneName(), "GamePlay");
}

// The puzzle asks the registry for the level caption once the level is stored; the caption is the
// interface manager's.
TEST_F(GameManagerFlow, TheLevelCaptionAskedOfTheRegistryShowsTheStoredLevel) {
    loadGamePlay();
    prefs->setInt("Level", 12);
    ASSERT_NE(label("Canvas/Level"), "Level 12");
    manager().UpdateLevelText();
    EXPECT_EQ(label("Canvas/Level"), "Level 12");
}

TEST_F(GameManagerFlow, SetGameOverShowsThePanelCountsTheLevelAndAsksForAnAdASecondLater) {
    prefs->setInt("Level", 4);
    prefs->setInt("Diamonds", 33);
    loadGamePlay();
    ASSERT_FALSE(object("Shape")->GetComponent<engine::Animator>()->enabled());

    manager().SetGameOver();

    EXPECT_EQ(analytics.names(), std::vector<std::string>{"Level Complete"});
    EXPECT_TRUE(GameManager::isGameOver);
    EXPECT_EQ(stored("Level"), 5); // before any reward is paid
    EXPECT_EQ(label("Canvas/Panel/Diamonds"), "33");
    EXPECT_TRUE(object("Shape")->GetComponent<engine::Animator>()->enabled());
    EXPECT_FALSE(shown("Rope"));
    EXPECT_FALSE(shown("Hook"));
    EXPECT_FALSE(shown("RefTop"));
    EXPECT_TRUE(shown("Beam"));
    EXPECT_TRUE(shown("Canvas/Panel"));
    // The level-complete sound takes the music's source: once, not looping.
    EXPECT_EQ(musicSource().clip, assets.clip("won"));
    EXPECT_FALSE(musicSource().loop);
    EXPECT_TRUE(musicSource().isPlaying());
    auto bursts = engine.findAll<engine::ParticleSystem>();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->gameObject()->worldPosition(), (engine::Vec3{1.5f, -2.5f, 0}));

    EXPECT_TRUE(manager().IsInvoking("ShowAd"));
    frames(59);
    EXPECT_TRUE(manager().IsInvoking("ShowAd"));
    frames(1);
    EXPECT_FALSE(manager().IsInvoking("ShowAd")); // asked, and with no ad display nothing shows
    EXPECT_EQ(engine.activeSceneName(), "GamePlay");
}

TEST_F(GameManagerFlow, ContinuePressedTwicePaysFiftyOnceAndSoundsOnce) {
    prefs->setInt("Diamonds", 10);
    loadGamePlay();
    manager().SetGameOver();
    const int plays = musicSource().playCount();

    EXPECT_TRUE(press("Canvas/Panel/Continue"));
    EXPECT_TRUE(press("Canvas/Panel/Continue")); // taken by the button, refused by the manager
    manager().ContinueButton();

    EXPECT_EQ(musicSource().playCount(), plays + 1);
    EXPECT_EQ(musicSource().clip, assets.clip("continue"));
    frames(51); // one diamond per frame, counted and created
    EXPECT_EQ(stored("Diamonds"), 60);
    EXPECT_EQ(manager().diamondsList.size(), 50u);
}

TEST_F(GameManagerFlow, WatchVideoWithNoVideoShowsTheNoticeForASecondAndLeavesContinueAvailable) {
    loadGamePlay();
    manager().SetGameOver();
    UI_Manager::watchVideoFromSkipBttn = true;

    ASSERT_TRUE(press("Canvas/Panel/Watch"));
    EXPECT_TRUE(shown("Canvas/Panel/NoVideo"));
    EXPECT_EQ(analytics.names(),
              (std::vector<std::string>{"Level Complete", "150 Rewarded Video Not Available"}));
    EXPECT_TRUE(GameManager::isFromLevelComplete);
    EXPECT_FALSE(UI_Manager::watchVideoFromSkipBttn);
    frames(59);
    EXPECT_TRUE(shown("Canvas/Panel/NoVideo"));
    frames(1);
    EXPECT_FALSE(shown("Canvas/Panel/NoVideo"));

    EXPECT_TRUE(object("Canvas/Panel/Continue")->GetComponent<engine::Button>()->interactable);
    const int before = stored("Diamonds");
    ASSERT_TRUE(press("Canvas/Panel/Continue"));
    frames(50);
    EXPECT_EQ(stored("Diamonds"), before + 50);
}

TEST_F(GameManagerFlow, AGrantedVideoRewardIsPaidOnTheNextFrameOnce) {
    loadGamePlay();
    manager().SetGameOver();
    GameManager::giveReward = true; // as the ad network's reward handler leaves it

    frames(1);
    EXPECT_FALSE(GameManager::giveReward);
    EXPECT_EQ(stored("Diamonds"), 150); // stored whole at once; only the label counts up
    EXPECT_EQ(label("Canvas/Panel/Diamonds"), "1");
    EXPECT_EQ(manager().diamondsList.size(), 1u);
    frames(9);
    EXPECT_EQ(manager().diamondsList.size(), 10u); // one diamond a frame
    frames(150);
    EXPECT_EQ(label("Canvas/Panel/Diamonds"), "150");
    EXPECT_EQ(stored("Diamonds"), 150);
    EXPECT_EQ(manager().diamondsList.size(), 150u);
}

// Each landing from the 49th of the level on starts the move to the next level.
TEST_F(GameManagerFlow, TheFortyNinthLandingAndEveryLaterOneStartTheTransition) {
    struct Case {
        int landedBefore;
        bool transition;
    };
    for (Case c : {Case{0, false}, Case{47, false}, Case{48, true}, Case{49, true}, Case{120, true}}) {
        loadGamePlay();
        engine::Ref<engine::Animator> panel = object("Canvas/Panel")->GetComponent<engine::Animator>();
        GameManager::diamondSpawned = c.landedBefore;
        engine::GameObject* diamond = engine::Instantiate(*manager().diamondPrefab, object("Canvas"));
        diamond->GetComponent<DiamondScript>()->SetLerpPosAndStart({0, 0}, {0, 0});
        for (int f = 0; f < 120 && GameManager::diamondSpawned == c.landedBefore; ++f)
            frames(1);
        EXPECT_EQ(GameManager::diamondSpawned, c.landedBefore + 1) << c.landedBefore;
        EXPECT_EQ(panel->isTriggerSet("Out"), c.transition) << c.landedBefore;
        EXPECT_EQ(manager().IsInvoking("ReloadLevel"), c.transition) << c.landedBefore;
    }
}

TEST_F(GameManagerFlow, LandingsFortyNineAndFiftyInOneFrameReloadTheLevelOnce) {
    loadGamePlay();
    GameManager::diamondSpawned = 48;
    for (int k = 0; k < 2; ++k) {
        engine::GameObject* diamond = engine::Instantiate(*manager().diamondPrefab, object("Canvas"));
        diamond->GetComponent<DiamondScript>()->SetLerpPosAndStart({0, 0}, {0, 0});
    }
    engine.setFrameSeconds(1.5); // every start delay is over
    engine.step();
    const std::size_t pending = engine.pendingTimedCalls();
    engine.setFrameSeconds(0.6); // longer than any flight: both land in this frame
    engine.step();
    engine.setFrameSeconds(1.0 / 60);
    EXPECT_EQ(GameManager::diamondSpawned, 50);
    EXPECT_EQ(engine.pendingTimedCalls(), pending + 2); // LevelComplete ran twice

    engine::Ref<GameManager> level = GameManager::instance;
    const int musicStarts = musicSource().playCount();
    frames(31);
    EXPECT_FALSE(level);
    EXPECT_EQ(musicSource().playCount(), musicStarts + 1); // one new manager: one load
    EXPECT_EQ(GameManager::diamondSpawned, 0);
}

TEST_F(GameManagerFlow, APayoutOfFiftyEndsInOneReloadHalfASecondAfterTheFortyNinthLanding) {
    prefs->setInt("Level", 7);
    loadGamePlay();
    manager().SetGameOver();
    ASSERT_TRUE(press("Canvas/Panel/Continue"));
    engine::Ref<GameManager> level = GameManager::instance;
    engine::Ref<engine::Animator> panel = object("Canvas/Panel")->GetComponent<engine::Animator>();
    const int musicStarts = musicSource().playCount();

    int frame = 0, firstOutFrame = -1, reloadFrame = -1;
    while (frame < 600 && reloadFrame < 0) {
        const int landedBefore = GameManager::diamondSpawned;
        frames(1);
        ++frame;
        if (!level) {
            reloadFrame = frame;
            break;
        }
        if (panel->consumeTrigger("Out")) {
            EXPECT_GE(GameManager::diamondSpawned, 49) << "frame " << frame;
            if (firstOutFrame < 0) {
                EXPECT_LT(landedBefore, 49);
                firstOutFrame = frame;
            }
        }
    }
    ASSERT_GT(firstOutFrame, 0);
    ASSERT_GT(reloadFrame, 0);
    EXPECT_EQ(reloadFrame - firstOutFrame, 30); // 0.5 s
    EXPECT_EQ(musicSource().playCount(), musicStarts + 1);
    EXPECT_EQ(GameManager::diamondSpawned, 0);
    EXPECT_TRUE(engine.findAll<DiamondScript>().empty()); // the rest went with the old scene
    EXPECT_EQ(stored("Level"), 8);
    EXPECT_EQ(stored("Diamonds"), 50);
    EXPECT_FALSE(GameManager::isGameOver);
}

} // namespace
