// The own banner without downloads: its refresh time read strictly, and it standing aside while
// the ad network's banner is up. (Its rotation over real downloads: CpBannerRotationTest.)

#include "support/CpGame.h"

#include "ads/AppControllerAds.h"

namespace {

using cptest::CpGame;
using CP = CP_AdsManager;

// The menu with a banner picture waiting for position 0 of two banner games.
class BannerRun : public CpGame {
public:
    BannerRun() {
        launch();
        CP::bannerGames = {{"com.maker.alpha", "http://127.0.0.1:9/alpha.png"},
                           {"com.maker.bravo", "http://127.0.0.1:9/bravo.png"}};
        CP::totalBannerLinks = 2;
        CP::bannerlinkNumber = 0;
        CP::LoadedBanner = waiting;
    }
    std::shared_ptr<engine::Sprite> waiting = cptest::pictureOf({9, 8, 7, 255});
};

TEST(OwnBanner, TheRefreshTimeIsAWholeNumberOfSecondsOrThereIsNoRefresh) {
    struct Case {
        const char* text; // null: never stored
        bool refreshes;
    };
    const Case cases[] = {
        {"30", true},   {"1", true},    {"600", true},  {nullptr, false}, {"", false},
        {"abc", false}, {"30s", false}, {" 30", false}, {"30 ", false},   {"+30", false},
        {"-5", false},  {"0", false},   {"3.5", false}, {"0x1E", false},  {"99999999999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? std::string("'") + c.text + "'" : "absent");
        BannerRun run;
        if (c.text) run.prefs->setString("BannerRefreshTime", c.text);
        run.display().ShowBanner();
        EXPECT_TRUE(run.shown(run.bannerPanel())) << "the picture shows either way";
        EXPECT_EQ(run.bannerPicture(), run.waiting);
        EXPECT_EQ(run.analytics.names().back(), "Custom Banner Impression com.maker.alpha");
        EXPECT_EQ(run.display().IsInvoking("ShowBanner"), c.refreshes);
        EXPECT_EQ(CP::bannerlinkNumber, c.refreshes ? 1 : 0)
            << "the next picture is asked for only with a refresh";
    }
}

TEST(OwnBanner, ItStandsAsideWhileTheNetworksBannerIsUp) {
    BannerRun run;
    run.prefs->setString("BannerRefreshTime", "30");
    run.display().ShowBanner();
    ASSERT_TRUE(run.shown(run.bannerPanel()));
    ASSERT_TRUE(run.display().IsInvoking("ShowBanner"));

    AppControllerAds::isAdMobBannerShowing = true; // as the network's loaded handler sets it
    run.frame();
    EXPECT_FALSE(run.shown(run.bannerPanel()));
    EXPECT_FALSE(CP::BannerShowed);
    EXPECT_FALSE(run.display().IsInvoking("ShowBanner")) << "and its refresh timer";
    const int position = CP::bannerlinkNumber;
    run.display().RequestBanner();
    EXPECT_EQ(CP::bannerlinkNumber, position) << "nothing is requested meanwhile";

    // The network's banner gone, the own one does not come back by itself.
    AppControllerAds::isAdMobBannerShowing = false;
    run.runFor(60);
    EXPECT_FALSE(run.shown(run.bannerPanel()));
}

TEST(OwnBanner, WithNoBannerGamesNothingShows) {
    CpGame run;
    run.launch();
    run.display().RequestBanner();
    CP::LoadedBanner = cptest::pictureOf({1, 1, 1, 255}); // even with a picture
    run.display().ShowBanner();
    run.frame();
    EXPECT_FALSE(run.shown(run.bannerPanel()));
    EXPECT_EQ(CP::bannerlinkNumber, -1);
    EXPECT_TRUE(run.analytics.names().empty());
}

} // namespace
