// The own interstitial over the real game: prepared from the lists, shown at an ad moment over
// the menu, tapped or closed by the player's finger or the back key, the next game prepared; the
// games in turn, with and without "Repeat"; a game installed meanwhile left out; the sound off
// while it shows; a bad colour or a bad package name refused without harm; positions past the end
// of the lists never read.

#include "support/CpGame.h"

#include "support/LogCapture.h"

#include <algorithm>

namespace {

using cptest::CpGame;
using cptest::OwnAd;
using CP = CP_AdsManager;

const std::vector<OwnAd> threeGames = {{"com.maker.alpha", "#FF0000", {200, 0, 0, 255}},
                                       {"com.maker.bravo", "0x00FF00", {0, 200, 0, 255}},
                                       {"com.maker.charlie", "0000ff80", {0, 0, 200, 255}}};

bool logged(const test::LogCapture& log, const std::string& part) {
    return std::any_of(log.lines.begin(), log.lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// A run of the game on its main menu, with the own interstitial first ("CPF" "true").
class MenuRun : public CpGame {
public:
    MenuRun() {
        launch();
        prefs->setString("CPF", "true");
    }
    // The feed's hand-over once the lists are filled: the first own interstitial is prepared.
    void feed(const std::vector<OwnAd>& games) {
        fillInterstitials(games);
        display().RequestInterstitial();
    }
    // An ad moment (a level completed, or Home), then one frame.
    void adMoment() {
        UtilityAds_Cp::ShowAds_CP();
        frame();
    }
    engine::GameObject& closeButton() { return *interstitialPanel().findChild("CloseButton"); }
    // The games shown at `moments` ad moments in a row, each closed with its close control; "-"
    // where none was.
    std::vector<std::string> shownInTurn(int moments) {
        std::vector<std::string> games;
        for (int k = 0; k < moments; ++k) {
            const int before = impressions();
            adMoment();
            if (impressions() == before) {
                EXPECT_FALSE(CP::InterstitialShowed);
                games.push_back("-");
                continue;
            }
            games.push_back(lastImpression());
            EXPECT_EQ(tapOn(closeButton()), &closeButton());
            EXPECT_FALSE(shown(interstitialPanel()));
        }
        return games;
    }
};

TEST(OwnInterstitial, ShowsThePreparedGameOverTheMenuOnItsColourWithItsPicture) {
    MenuRun game;
    game.feed(threeGames);
    ASSERT_TRUE(game.display().InterstitialIsLoaded()) << "the feed's hand-over prepares the first game";
    EXPECT_FALSE(game.shown(game.interstitialPanel()));

    game.adMoment();
    EXPECT_TRUE(CP::InterstitialShowed);
    EXPECT_TRUE(game.display().InterstitialShowing());
    EXPECT_TRUE(game.shown(game.interstitialPanel()));
    EXPECT_EQ(game.interstitialPicture(), CP::interstitalLinks[0]);
    auto* picture = game.interstitialPanel().child(0)->GetComponent<engine::Image>();
    EXPECT_TRUE(picture->preserveAspect);
    const engine::Color tint = game.interstitialPanel().GetComponent<engine::Image>()->color;
    EXPECT_EQ(tint, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(game.analytics.names().back(), "Custom Int Ad Impressions com.maker.alpha");
    EXPECT_FALSE(game.display().InterstitialIsLoaded()) << "a shown picture is used up";
    EXPECT_EQ(CP::linkNumber, 0) << "the position moves on only when the player taps or closes";

    // The panel lies over the whole menu: a tap where the rate button is reaches the panel.
    EXPECT_EQ(game.tapOn(game.object("Canvas/MenuButtons/RateButton")), &game.interstitialPanel());
    EXPECT_TRUE(game.app.openedUris().empty());
    EXPECT_EQ(game.engine.activeSceneName(), "MainMenu");

    // The picture is the advertised game: a tap opens its store page and reports the click.
    EXPECT_EQ(game.tapOn(*game.interstitialPanel().child(0)), game.interstitialPanel().child(0));
    EXPECT_EQ(game.app.openedUris(), std::vector<std::string>{"market://details?id=com.maker.alpha"});
    EXPECT_EQ(game.analytics.names().back(), "Custom Int Ad Click com.maker.alpha");
    EXPECT_FALSE(CP::InterstitialShowed);
    EXPECT_FALSE(game.shown(game.interstitialPanel()));
    EXPECT_EQ(CP::linkNumber, 1);
    EXPECT_EQ(CP::LoadedInst, CP::interstitalLinks[1]) << "the next game is prepared at once";

    // Its colour has an alpha pair.
    game.adMoment();
    game.adMoment(); // a second moment while one shows puts no second one on screen
    EXPECT_EQ(game.impressions(), 2);
    game.tapOn(game.closeButton());
    game.adMoment();
    EXPECT_EQ(game.interstitialPanel().GetComponent<engine::Image>()->color,
              (engine::Color{0, 0, 1, 128 / 255.0f}));
}

TEST(OwnInterstitial, GamesComeInTurnAndRepeatOnlyWhenTheFeedSaysSo) {
    struct Case {
        const char* repeat; // null: never stored
        std::vector<std::string> shown;
        int totalAfter;
    };
    const Case cases[] = {
        {"true",
         {"com.maker.alpha", "com.maker.bravo", "com.maker.charlie", "com.maker.alpha", "com.maker.bravo",
          "com.maker.charlie", "com.maker.alpha"},
         3},
        {"false", {"com.maker.alpha", "com.maker.bravo", "com.maker.charlie", "-", "-", "-", "-"}, 0},
        {"TRUE", {"com.maker.alpha", "com.maker.bravo", "com.maker.charlie", "-", "-", "-", "-"}, 0},
        {nullptr, {"com.maker.alpha", "com.maker.bravo", "com.maker.charlie", "-", "-", "-", "-"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeat ? c.repeat : "no Repeat stored");
        MenuRun game;
        if (c.repeat) game.prefs->setString("Repeat", c.repeat);
        game.feed(threeGames);
        EXPECT_EQ(game.shownInTurn(7), c.shown);
        EXPECT_EQ(CP::totalInterstitialLinks, c.totalAfter);
    }
}

TEST(OwnInterstitial, AGameInstalledSinceTheFeedIsRemovedAndTheNextTakesItsTurn) {
    MenuRun game;
    game.feed(threeGames);
    game.android.install("com.maker.bravo"); // the player installed it meanwhile
    EXPECT_EQ(game.shownInTurn(1), std::vector<std::string>{"com.maker.alpha"});
    EXPECT_EQ(CP::interstitialPackages, (std::vector<std::string>{"com.maker.alpha", "com.maker.charlie"}));
    EXPECT_EQ(CP::bgColorsList, (std::vector<std::string>{"#FF0000", "0000ff80"}));
    ASSERT_EQ(CP::interstitalLinks.size(), 2u);
    EXPECT_EQ(CP::totalInterstitialLinks, 2);
    EXPECT_EQ(CP::LoadedInst, CP::interstitalLinks[1]) << "charlie is prepared in bravo's place";
    game.adMoment();
    EXPECT_EQ(game.lastImpression(), "com.maker.charlie");
    EXPECT_EQ(game.interstitialPicture()->texture->getPixel(0, 0), (engine::Rgba8{0, 0, 200, 255}))
        << "charlie's own picture";
}

TEST(OwnInterstitial, TheBackKeyClosesItHalfASecondLaterAndTwoPressesPassOneGameOver) {
    MenuRun game;
    game.prefs->setString("Repeat", "true");
    game.feed(threeGames);
    game.adMoment();
    ASSERT_TRUE(CP::InterstitialShowed);

    game.pressBack();
    EXPECT_EQ(game.app.quitRequests(), 0) << "the back key closes the ad, it does not quit";
    game.runFor(0.2);
    game.pressBack();
    EXPECT_TRUE(CP::InterstitialShowed) << "still on screen before the first half second is out";
    game.runFor(0.5);
    EXPECT_FALSE(CP::InterstitialShowed);
    EXPECT_FALSE(game.shown(game.interstitialPanel()));
    EXPECT_EQ(CP::linkNumber, 2) << "each press closed once, so one game was passed over";
    EXPECT_EQ(game.app.quitRequests(), 0);

    game.adMoment();
    EXPECT_EQ(game.lastImpression(), "com.maker.charlie");

    // Now the ad is gone, the back key quits again.
    game.tapOn(game.closeButton());
    game.pressBack();
    EXPECT_EQ(game.app.quitRequests(), 1);
}

TEST(OwnInterstitial, PositionsPastTheEndOfTheListsAreNeverRead) {
    MenuRun game;
    // Two presses on the last game with no "Repeat": the position steps past the end of the list.
    game.feed(threeGames);
    EXPECT_EQ(game.shownInTurn(2).size(), 2u);
    game.adMoment();
    ASSERT_EQ(game.lastImpression(), "com.maker.charlie");
    game.pressBack();
    game.pressBack();
    game.runFor(0.6);
    EXPECT_EQ(CP::linkNumber, 4);
    EXPECT_EQ(CP::totalInterstitialLinks, 0);

    test::LogCapture log;
    const std::size_t opened = game.app.openedUris().size();
    const std::size_t events = game.analytics.names().size();
    game.display().ClickInterstitial(); // a control still bound to it
    EXPECT_EQ(game.app.openedUris().size(), opened) << "no game there: nothing opened";
    EXPECT_EQ(game.analytics.names().size(), events) << "and no click reported";
    EXPECT_TRUE(logged(log, "no game is left"));
    EXPECT_EQ(CP::linkNumber, 5);
    game.display().CancelInterstitial();
    game.display().ShowCustomInterstitial();
    game.display().ClickBanner();
    CP::bannerShownID = 7;
    game.display().ShowBannerVisual();
    EXPECT_EQ(game.analytics.names().size(), events);
}

TEST(OwnInterstitial, WhileTheFeedStillDownloadsAGameWithoutItsPictureIsLeftToTheFeed) {
    // The packages run ahead of the pictures, and the count is still the document's.
    MenuRun downloading;
    CP::interstitialGames = {{"com.maker.alpha", "#FF0000", cptest::pictureOf({1, 2, 3, 255})}};
    CP::interstitialGames.pushWaiting({"com.maker.bravo", "#00FF00", nullptr});
    CP::totalInterstitialLinks = 6;
    CP::linkNumber = 1;
    downloading.android.install("com.maker.bravo");
    downloading.display().RequestInterstitial();
    EXPECT_FALSE(downloading.display().InterstitialIsLoaded()) << "bravo's picture has not arrived";
    EXPECT_EQ(CP::interstitialPackages.size(), 2u) << "the game still downloading is left to the feed";
    CP::linkNumber = 4;
    downloading.display().RequestInterstitial();
    EXPECT_FALSE(downloading.display().InterstitialIsLoaded());
}

TEST(OwnInterstitial, TheGameIsSilentWhileItShowsAndAtFullVolumeAfter) {
    MenuRun game;
    engine::GameObject* quiet = game.engine.CreateObject("QuietSource");
    auto* source = quiet->AddComponent<engine::AudioSource>();
    source->volume = 0.3f;
    game.feed(threeGames);
    ASSERT_GE(game.volumes().size(), 2u) << "the music and the test's own source";

    for (const char* how : {"tap", "close", "back"}) {
        SCOPED_TRACE(how);
        source->volume = 0.3f;
        game.adMoment();
        ASSERT_TRUE(CP::InterstitialShowed);
        for (float v : game.volumes())
            EXPECT_EQ(v, 0.0f);
        // A source that arrives while the ad is up (a scene loading under it) is silenced too.
        auto* late = game.engine.CreateObject("LateSource")->AddComponent<engine::AudioSource>();
        game.frame();
        EXPECT_EQ(late->volume, 0.0f);

        if (std::string(how) == "tap") game.tapOn(*game.interstitialPanel().child(0));
        if (std::string(how) == "close") game.tapOn(game.closeButton());
        if (std::string(how) == "back") {
            game.pressBack();
            game.runFor(0.6);
        }
        EXPECT_FALSE(CP::InterstitialShowed);
        for (float v : game.volumes())
            EXPECT_EQ(v, 1.0f) << "full volume, whatever it was before";
        game.engine.Destroy(late->gameObject());
        game.frame();
    }
}

TEST(OwnInterstitial, AfterItTheOwnBannerComesBackWhenAPictureWaits) {
    MenuRun game;
    CP::bannerGames = {{"com.maker.delta", "http://127.0.0.1:9/unused.png"}};
    CP::totalBannerLinks = 1;
    CP::bannerlinkNumber = 0;
    game.feed(threeGames);

    // No banner picture waiting: no banner after the ad.
    game.adMoment();
    game.tapOn(game.closeButton());
    EXPECT_FALSE(game.shown(game.bannerPanel()));

    // One waiting: it is shown as the ad goes.
    const auto waiting = cptest::pictureOf({10, 20, 30, 255});
    CP::LoadedBanner = waiting;
    game.adMoment();
    EXPECT_FALSE(game.shown(game.bannerPanel())) << "no banner under the ad";
    game.tapOn(*game.interstitialPanel().child(0));
    EXPECT_TRUE(game.shown(game.bannerPanel()));
    EXPECT_TRUE(CP::BannerShowed);
    EXPECT_EQ(game.bannerPicture(), waiting);
    EXPECT_EQ(game.analytics.names().back(), "Custom Banner Impression com.maker.delta");
}

TEST(OwnInterstitial, ABadColourLogsAndSkipsTheRestOfTheShowButTheAdStillCloses) {
    MenuRun game;
    game.feed(
        {{"com.maker.alpha", "#FF0000", {200, 0, 0, 255}}, {"com.maker.bravo", "12AB", {0, 200, 0, 255}}});
    game.adMoment();
    game.tapOn(game.closeButton());
    ASSERT_TRUE(game.display().InterstitialIsLoaded());
    const auto bravo = CP::LoadedInst;

    test::LogCapture log;
    game.adMoment();
    EXPECT_TRUE(logged(log, "'12AB' is not a colour"));
    EXPECT_EQ(game.impressions(), 1) << "bravo's impression is not reported";
    EXPECT_TRUE(CP::InterstitialShowed) << "the steps before the colour ran";
    EXPECT_TRUE(game.shown(game.interstitialPanel()));
    EXPECT_EQ(game.interstitialPanel().GetComponent<engine::Image>()->color, (engine::Color{1, 0, 0, 1}))
        << "the tint it had";
    EXPECT_NE(game.interstitialPicture(), bravo) << "and the picture it had";
    EXPECT_EQ(CP::LoadedInst, bravo) << "the steps after it did not";

    EXPECT_TRUE(game.tapOn(game.closeButton()));
    EXPECT_FALSE(CP::InterstitialShowed);
    EXPECT_FALSE(game.shown(game.interstitialPanel()));
}

TEST(OwnInterstitial, APackageNameFromTheFeedThatIsNoPackageNameIsNeverOpened) {
    const std::string bad[] = {"com.maker.x;rm -rf ~", "com.maker/../x", "com.maker.x&referrer=y", "x", ""};
    for (const std::string& package : bad) {
        SCOPED_TRACE(package);
        MenuRun fresh;
        fresh.fillInterstitials({{package, "#123456"}});
        fresh.display().RequestInterstitial();
        CP::bannerGames = {{package, "http://127.0.0.1:9/b.png"}};
        CP::totalBannerLinks = 1;
        UtilityAds_Cp::ShowAds_CP();
        fresh.frame();
        ASSERT_TRUE(CP::InterstitialShowed);
        test::LogCapture log;
        fresh.tapOn(*fresh.interstitialPanel().child(0));
        fresh.display().ClickBanner();
        EXPECT_TRUE(fresh.app.openedUris().empty());
        EXPECT_EQ(
            std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& l) { return l.find("is not a package name") != l.npos; }),
            2)
            << "each refusal is logged";
    }
}

} // namespace
