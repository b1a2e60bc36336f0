// The balance and level as the player sees them, the skips, and the menu's buttons.

#include "FlowFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using flowtest::FlowFixture;

// Drives the game-play and menu scenes the way a player would: buttons are pressed by their object
// path, frames are stepped by hand, and the outcome is read from the labels, the stored values and
// the static flags. A test stores its starting values before it loads the scene, then acts, then
// steps. Stored values are expected to change at once, while labels and scene changes may lag by
// frames. Sixty frames make one second, so a delay is pinned by checking after 59 frames and again
// after one more.
class UiManagerFlow : public FlowFixture {};

TEST_F(UiManagerFlow, ARewardOfFiftyOnOneHundredTwentyIsStoredWholeAndCountsUpOneStepAFrame) {
    prefs->setInt("Diamonds", 120);
    loadGamePlay();

    ui().AddDiamonds(50);
    EXPECT_EQ(label("Canvas/Panel/Diamonds"), "121"); // the first diamond at once
    EXPECT_EQ(stored("Diamonds"), 170);               // the whole reward is stored when granted
    std::vector<int> shownPerFrame;
    // The call already shows 121, so 49 more steps reach 170. Sixty frames leave a dozen at the
    // end in which the label must hold still.
    for (int f = 0; f < 60; ++f) {
        frames(1);
        shownPerFrame.push_back(std::stoi(label("Canvas/Panel/Diamonds")));
        EXPECT_EQ(stored("Diamonds"), 170) << "frame " << f;
    }
    for (std::size_t f = 0; f < shownPerFrame.size(); ++f) {
        // The first stepped frame shows 122 because 121 came with the call. At f = 48 the sum is
        // 170, and from there the minimum keeps the expectation at the full balance.
        const int expected = std::min(122 + static_cast<int>(f), 170); // never two steps in one frame
        EXPECT_EQ(shownPerFrame[f], expected) << "frame " << f;
    }
}

TEST_F(UiManagerFlow, ACountUpCutShortByLeavingTheSceneKeepsTheWholeReward) {
    loadGamePlay();
    ui().AddDiamonds(50);
    frames(9);
    // One diamond from the call and one for each of the 9 frames: 10 of the 50 are shown when the
    // player leaves.
    EXPECT_EQ(label("Canvas/Panel/Diamonds"), "10");
    ASSERT_TRUE(press("Canvas/Home"));
    frames(1);
    ASSERT_EQ(engine.activeSceneName(), "MainMenu");
    // The 40 diamonds not yet shown would need 40 frames. After 60, the balance must be neither
    // cut to what was shown nor paid a second time.
    frames(60);
    EXPECT_EQ(stored("Diamonds"), 50);
}

// Two rewards counting up at once (Continue, then a video) end on the sum, never above it.
TEST_F(UiManagerFlow, TwoCountUpsAtOnceShowTheStoredBalanceWhenBothAreDone) {
    prefs->setInt("Diamonds", 5);
    loadGamePlay();
    ui().AddDiamonds(50);
    frames(10);
    ui().AddDiamonds(150);
    EXPECT_EQ(stored("Diamonds"), 205);
    int highest = 0;
    // The second reward alone needs 149 frames after its first step, so 200 frames let both
    // count-ups finish.
    for (int f = 0; f < 200; ++f) {
        frames(1);
        highest = std::max(highest, std::stoi(label("Canvas/Panel/Diamonds")));
    }
    // The peak is checked as well as the final label, because a count that ran past 205 and was
    // then corrected would still end on the right text.
    EXPECT_EQ(highest, 205);
    EXPECT_EQ(label("Canvas/Panel/Diamonds"), "205");
}

TEST_F(UiManagerFlow, NothingToAddChangesNothing) {
    prefs->setInt("Diamonds", 7);
    loadGamePlay();
    ui().AddDiamonds(0);
    // A few frames give a wrongly started count-up the chance to show itself as 8.
    frames(3);
    EXPECT_EQ(stored("Diamonds"), 7);
    EXPECT_EQ(label("Canvas/Panel/Diamonds"), "7");
}

// One spending attempt: left is balance minus spent when the spend is accepted, otherwise the
// balance unchanged. The name becomes part of the test's name, so it must be unique and hold no
// spaces or punctuation.
struct SpendCase {
    const char* name;
    int balance;
    int spent;
    int left;
};

// Uses WithParamInterface rather than TestWithParam because FlowFixture already brings in
// testing::Test, and a second copy of that base would make the class ambiguous.
class Spending : public FlowFixture, public testing::WithParamInterface<SpendCase> {};

// Whatever asks to spend, the balance never goes below 0: an amount above it is refused whole.
TEST_P(Spending, TakesOffWhatIsAskedOnlyWhenTheBalanceCoversIt) {
    const SpendCase& c = GetParam();
    prefs->setInt("Diamonds", c.balance);
    loadGamePlay();
    ui().SpendDiamonds(c.spent);
    EXPECT_EQ(stored("Diamonds"), c.left);
    // Read with no frame stepped in between: a spend shows its result immediately, unlike a
    // reward, which counts up.
    EXPECT_EQ(label("Canvas/Panel/Diamonds"), std::to_string(c.left));
}

// The limit is inclusive: 7 from 7 leaves 0. Asking 7 of 5 leaves 5, not 0 or -2, and asking -4 of
// 3 leaves 3, since subtracting it would raise the balance to 7.
INSTANTIATE_TEST_SUITE_P(Balances, Spending,
                         testing::Values(SpendCase{"AllOfIt", 7, 7, 0}, SpendCase{"Part", 7, 5, 2},
                                         SpendCase{"MoreThanThereIs", 5, 7, 5},
                                         SpendCase{"FromNothing", 0, 1, 0}, SpendCase{"Nothing", 3, 0, 3},
                                         SpendCase{"ANegativeAmount", 3, -4, 3}),
                         [](const testing::TestParamInfo<SpendCase>& info) { return info.param.name; });

TEST_F(UiManagerFlow, TheLabelsShowTheStoredValues) {
    prefs->setInt("Diamonds", 42);
    prefs->setInt("Level", 9);
    loadGamePlay();
    EXPECT_EQ(label("Canvas/Diamonds"), "42");
    ui().UpdateLevelText();
    EXPECT_EQ(label("Canvas/Level"), "Level 9");
    ui().AddLevel();
    EXPECT_EQ(stored("Level"), 10);
    EXPECT_EQ(label("Canvas/Panel/Diamonds"), "42");
}

TEST_F(UiManagerFlow, SkipByDiamondsAtExactlyTwoHundredPaysAndRaisesTheLevelAtOnceAndMovesOnASecondLater) {
    prefs->setInt("Diamonds", 200);
    prefs->setInt("Level", 3);
    loadGamePlay();
    engine::Ref<GameManager> level = GameManager::instance;

    ASSERT_TRUE(press("Canvas/Skip/ByDiamonds"));
    EXPECT_EQ(stored("Diamonds"), 0);
    EXPECT_EQ(stored("Level"), 4);                  // paid and raised in one commit
    EXPECT_EQ(label("Canvas/Panel/Diamonds"), "0"); // the hidden panel's label at once
    EXPECT_EQ(label("Canvas/Diamonds"), "0");       // and the screen's own: what is left
    EXPECT_FALSE(GameManager::isGameOver);          // the dipping object still takes taps

    frames(59);
    EXPECT_TRUE(level);
    EXPECT_EQ(label("Canvas/Diamonds"), "0");
    frames(1);
    EXPECT_FALSE(level);
    EXPECT_EQ(stored("Level"), 4);
    EXPECT_EQ(label("Canvas/Diamonds"), "0") << "the new screen's first frame, before its start step";
    frames(1);
    EXPECT_EQ(label("Canvas/Diamonds"), "0");
}

TEST_F(UiManagerFlow, SkipByVideoWithNoVideoShowsTheNoticeForASecondAndChangesNothingElse) {
    prefs->setInt("Level", 3);
    loadGamePlay();
    // Set beforehand so that the check below proves the press clears it. Starting from false would
    // prove nothing.
    GameManager::isFromLevelComplete = true;

    ASSERT_TRUE(press("Canvas/Skip/ByVideo"));
    EXPECT_TRUE(shown("Canvas/SkipNoVideo"));
    EXPECT_EQ(analytics.names(), std::vector<std::string>{"Skip Rewarded Video Not Available"});
    EXPECT_TRUE(UI_Manager::watchVideoFromSkipBttn);
    EXPECT_FALSE(GameManager::isFromLevelComplete);
    frames(59);
    EXPECT_TRUE(shown("Canvas/SkipNoVideo"));
    frames(1);
    EXPECT_FALSE(shown("Canvas/SkipNoVideo"));

    // Two further seconds, twice the delay of a paid skip, so that a skip or reward wrongly
    // scheduled by the press would have happened by now.
    frames(120);
    EXPECT_TRUE(UI_Manager::watchVideoFromSkipBttn);
    EXPECT_FALSE(UI_Manager::GiveReward_SkipWatchVideo);
    EXPECT_EQ(stored("Level"), 3);
    EXPECT_EQ(stored("Diamonds"), 0);
}

TEST_F(UiManagerFlow, AGrantedSkipRewardSkipsTheLevelOneSecondAfterTheNextFrame) {
    prefs->setInt("Level", 3);
    loadGamePlay();
    engine::Ref<GameManager> level = GameManager::instance;
    UI_Manager::GiveReward_SkipWatchVideo = true; // as the ad network's reward handler leaves it

    frames(1);
    // The flag is consumed by the frame that acts on it. Left set, it would grant another skip on
    // a later frame.
    EXPECT_FALSE(UI_Manager::GiveReward_SkipWatchVideo);
    EXPECT_EQ(stored("Level"), 4); // stored when the reward is acted on, before the reload
    // The second runs from the frame that consumed the flag, so the scene is replaced on frame 61
    // after the flag was set: 1 + 59 + 1.
    frames(59);
    EXPECT_TRUE(level);
    frames(1);
    EXPECT_FALSE(level);
    EXPECT_EQ(stored("Level"), 4);
    EXPECT_EQ(stored("Diamonds"), 0); // a skip pays nothing
}

TEST_F(UiManagerFlow, HomeLoadsTheMenuAndPlayLoadsTheGame) {
    loadGamePlay();
    ASSERT_TRUE(press("Canvas/Home"));
    EXPECT_EQ(engine.activeSceneName(), "GamePlay"); // at the end of the frame
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");
    ASSERT_TRUE(press("Canvas/Play"));
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "GamePlay");
    // Moving between the scenes must report no event at all.
    EXPECT_TRUE(analytics.names().empty());
}

TEST_F(UiManagerFlow, RateOpensTheStorePageStoresRatedAndReports) {
    ASSERT_EQ(engine.loadSceneNow("MainMenu"), "");
    frames(1);
    ASSERT_TRUE(press("Canvas/Rate"));
    EXPECT_EQ(app.openedUris(), std::vector<std::string>{"market://details?id=com.tinct.game"});
    EXPECT_EQ(stored("IsRated"), 1);
    EXPECT_EQ(analytics.names(), std::vector<std::string>{"Rate Us Clicked"});
}

TEST_F(UiManagerFlow, TheMenuTintsTheSoundButtonBySoundState) {
    const engine::Color white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    for (bool sound : {true, false}) {
        AppController::isSound = sound;
        ASSERT_EQ(engine.loadSceneNow("MainMenu"), "");
        // A colour that neither state uses, so the check passes only if the scene's first frame
        // really sets the tint.
        object("Canvas/Sound")->GetComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
        frames(1);
        EXPECT_EQ(object("Canvas/Sound")->GetComponent<engine::Image>()->color, sound ? white : grey);
    }
}

TEST_F(UiManagerFlow, SoundSwitchedTwiceIsBackWhereItStarted) {
    loadGamePlay(); // the music plays
    ASSERT_EQ(engine.loadSceneNow("MainMenu"), "");
    frames(1);
    // A reference, so the later checks read the button's current colour, while startTint below is
    // a copy that keeps the first one. It is valid only while this scene stays loaded.
    auto& tint = object("Canvas/Sound")->GetComponent<engine::Image>()->color;
    const engine::Color startTint = tint;
    ASSERT_TRUE(musicSource().isPlaying());
    const auto clip = musicSource().clip;

    ASSERT_TRUE(press("Canvas/Sound"));
    EXPECT_FALSE(AppController::isSound);
    EXPECT_EQ(tint, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(musicSource().isPlaying());

    ASSERT_TRUE(press("Canvas/Sound"));
    EXPECT_TRUE(AppController::isSound);
    EXPECT_EQ(tint, startTint);
    EXPECT_TRUE(musicSource().isPlaying());
    EXPECT_EQ(musicSource().clip, clip);
    EXPECT_TRUE(musicSource().loop);
}

TEST_F(UiManagerFlow, WithSoundOffALevelIsSilentAndSoundOnRestartsTheMusicLooping) {
    loadGamePlay();
    ASSERT_TRUE(press("Canvas/Home")); // leave a level in progress, its music playing
    // The first frame completes the change to the menu and the second is the menu's own.
    frames(2);
    ASSERT_TRUE(press("Canvas/Sound"));
    // Counted after the sound is switched off, so that every later start of a sound on this source
    // shows up as a difference.
    const int plays = musicSource().playCount();

    loadGamePlay();
    manager().SetGameOver();
    ASSERT_TRUE(press("Canvas/Panel/Continue"));
    EXPECT_EQ(musicSource().playCount(), plays); // no music, no level-complete or continue sound
    EXPECT_FALSE(musicSource().isPlaying());

    ASSERT_TRUE(press("Canvas/Home"));
    frames(2);
    ASSERT_TRUE(press("Canvas/Sound"));
    EXPECT_EQ(musicSource().playCount(), plays + 1); // from its beginning
    EXPECT_TRUE(musicSource().isPlaying());
    EXPECT_EQ(musicSource().clip, assets.clip("theme"));
    EXPECT_TRUE(musicSource().loop);
}

TEST_F(UiManagerFlow, AVideoRewardThatComesOnTheMenuIsPaidThereOnce) {
    loadGamePlay();
    // The level-complete screen's watch-video marks where the video came from; Home leaves the
    // level while the video plays, and its reward reaches the game on the menu.
    GameManager::isFromLevelComplete = true;
    ASSERT_TRUE(press("Canvas/Home"));
    frames(1);
    ASSERT_EQ(engine.activeSceneName(), "MainMenu");
    GameManager::isFromLevelComplete = false;
    GameManager::giveReward = true; // what the network's reward handler leaves for the next frame
    frames(1);
    EXPECT_FALSE(GameManager::giveReward);
    EXPECT_EQ(stored("Diamonds"), 150);
    frames(30);
    EXPECT_EQ(stored("Diamonds"), 150) << "paid once";

    // In a level the level pays it, and the menu's part is not paid besides.
    ASSERT_TRUE(press("Canvas/Play"));
    frames(2);
    ASSERT_EQ(engine.activeSceneName(), "GamePlay");
    GameManager::giveReward = true;
    frames(30);
    EXPECT_EQ(stored("Diamonds"), 300);
}

} // namespace
