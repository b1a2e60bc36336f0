// The rate-us dialog: its gate ("ShowRateUS" from the second run on, "Rated" still 0), its
// controls, its rate action (the menu's), and the one moment the game offers it: back on the
// main menu from game play after a won level, once a run, never at launch, never in a level,
// never over an own interstitial.

#include "support/CpGame.h"

#include "flow/GameManager.h"

namespace {

using cptest::CpGame;
using CP = CP_AdsManager;

TEST(RateUsDialog, OpensOnlyFromTheSecondRunOnAndWhileTheGameIsNotRated) {
    struct Case {
        int showRateUs; // -1: never stored
        int rated;      // -1: never stored
        bool opens;
    };
    const Case cases[] = {
        {-1, -1, false}, {0, -1, false}, {0, 0, false}, {0, 1, false}, // the first run
        {1, -1, true},   {1, 0, true},   {1, 1, false}, {1, 2, false}, {2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ShowRateUS " + std::to_string(c.showRateUs) + ", Rated " + std::to_string(c.rated));
        CpGame game;
        if (c.rated >= 0) game.prefs->setInt("Rated", c.rated);
        game.launch();
        EXPECT_FALSE(game.shown(game.rateUs())) << "hidden at start";
        // As stored once the feed has started (-1: left as a first start leaves it, 0).
        if (c.showRateUs >= 0) game.prefs->setInt("ShowRateUS", c.showRateUs);
        game.display().ShowRateUsDB();
        EXPECT_EQ(game.shown(game.rateUs()), c.opens);
        game.display().CloseRateUsDB();
        EXPECT_FALSE(game.shown(game.rateUs()));
    }
}

TEST(RateUsDialog, ItsCloseControlsCloseItAndItsRateActionRatesAsTheMenuButtonDoes) {
    for (const char* close : {"CloseButton", "NotNow"}) {
        SCOPED_TRACE(close);
        CpGame game;
        game.prefs->setInt("ShowRateUS", 1);
        game.launch();
        game.display().ShowRateUsDB();
        engine::GameObject& control = *game.rateUs().findChild(close);
        EXPECT_EQ(game.tapOn(control), &control);
        EXPECT_FALSE(game.shown(game.rateUs()));
        EXPECT_TRUE(game.app.openedUris().empty());
    }

    CpGame game;
    game.prefs->setInt("ShowRateUS", 1);
    game.launch();
    game.display().ShowRateUsDB();
    // The dialog covers the menu: a tap where the menu's rate button is does not rate.
    game.tapOn(game.object("Canvas/MenuButtons/RateButton"));
    EXPECT_TRUE(game.app.openedUris().empty());
    engine::GameObject& rate = *game.rateUs().findChild("RateAction");
    EXPECT_EQ(game.tapOn(rate), &rate);
    EXPECT_EQ(game.app.openedUris(), std::vector<std::string>{"market://details?id=com.tinct.game"});
    EXPECT_EQ(game.analytics.names(), std::vector<std::string>{"Rate Us Clicked"});
    EXPECT_EQ(game.prefs->getInt("IsRated"), 1);
    EXPECT_EQ(game.prefs->getInt("Rated"), 1) << "a player who went to rate is not asked again";
    EXPECT_FALSE(game.shown(game.rateUs()));
    game.display().ShowRateUsDB();
    EXPECT_FALSE(game.shown(game.rateUs()));
}

// A run from launch, consent given, on through the game's own buttons.
class Player : public CpGame {
public:
    // The first run of an install has no "ShowRateUS" yet; the feed stores it at every start.
    explicit Player(bool firstRun) {
        if (!firstRun) prefs->setInt("ShowRateUS", 0);
        prefs->setInt("Accepted", 1);
        launch();
    }
    void play() {
        runFor(2); // the play button fades in before it takes a press
        tapOn(object("Canvas/MenuButtons/PlayButton"));
        runFor(1); // the level is built
        EXPECT_EQ(engine.activeSceneName(), "GamePlay");
    }
    // The level completed, as a last right dip completes it, then Continue on to the next level.
    void win() {
        ASSERT_TRUE(GameManager::instance);
        GameManager::instance->SetGameOver();
        runFor(1.5); // the level's ad moment comes a second after
        if (CP::InterstitialShowed) return;
        tapOn(object("LevelCompleteCanvas/LevelComplete/ContinueButton"));
        runFor(5);
        EXPECT_FALSE(GameManager::isGameOver) << "the next level";
    }
    void home() {
        tapOn(object("Canvas/HUD/TopBar/Home"));
        frames(3);
        EXPECT_EQ(engine.activeSceneName(), "MainMenu");
    }
    bool asked() { return shown(rateUs()); }
};

TEST(RateUsMoment, BackOnTheMenuAfterAWinOnceARunAndNeverAtLaunchOrInALevel) {
    Player second(false);
    EXPECT_FALSE(second.asked()) << "never at launch";
    second.play();
    second.home();
    EXPECT_FALSE(second.asked()) << "no level won yet";
    second.play();
    second.win();
    second.frames(30);
    EXPECT_FALSE(second.asked()) << "never in the level";
    second.home();
    EXPECT_TRUE(second.asked());
    second.tapOn(*second.rateUs().findChild("CloseButton"));
    second.play();
    second.win();
    second.home();
    EXPECT_FALSE(second.asked()) << "once a run";
}

TEST(RateUsMoment, TheFirstRunNeverAsks) {
    Player first(true);
    first.play();
    first.win();
    first.home();
    EXPECT_FALSE(first.asked());
    first.play();
    first.win();
    first.home();
    EXPECT_FALSE(first.asked());
}

TEST(RateUsMoment, AnOwnAdOverTheMenuComesFirstAndTheDialogAfterIt) {
    Player player(false);
    player.prefs->setString("CPF", "true");
    player.fillInterstitials({{"com.maker.alpha", "#FF0000"}});
    player.display().RequestInterstitial();
    player.play();
    player.win();
    ASSERT_TRUE(CP::InterstitialShowed) << "the level's ad moment, a second after the win";
    player.tapOn(*player.interstitialPanel().findChild("CloseButton"));
    EXPECT_FALSE(player.asked()) << "never in the level, not even after its ad";
    player.tapOn(player.object("LevelCompleteCanvas/LevelComplete/ContinueButton"));
    player.runFor(5);
    player.fillInterstitials({{"com.maker.bravo", "#00FF00"}});
    CP::linkNumber = 1;
    player.display().RequestInterstitial();
    player.home(); // Home's ad moment shows bravo over the menu
    ASSERT_TRUE(CP::InterstitialShowed);
    player.frames(30);
    EXPECT_FALSE(player.asked()) << "not over the ad";
    player.tapOn(*player.interstitialPanel().findChild("CloseButton"));
    player.frame();
    EXPECT_TRUE(player.asked()) << "once the menu is clear";
}

} // namespace
