// The own banner's rotation, downloading its pictures from a real HTTP server on loopback through
// the game's real HTTP client (both run threads of their own, so the suite carries the label
// "threads"): the first picture shown as it arrives, each refresh after "BannerRefreshTime"
// seconds of game time showing the picture asked for after the change before, games installed
// meanwhile left out, a refresh that finds no picture hiding the banner, a tap opening the store.

#include "support/CpGame.h"

#include "support/LoopbackServer.h"
#include "support/PictureBytes.h"
#include "support/PictureFitsAsked.h"

#include "platform/http/CurlHttpClient.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

using cptest::CpGame;
using engine::Rgba8;
using CP = CP_AdsManager;
using namespace std::chrono_literals;

const std::map<std::string, Rgba8> bannerColours = {{"/alpha.png", {220, 40, 40, 255}},
                                                    {"/bravo.png", {40, 220, 40, 255}},
                                                    {"/charlie.png", {40, 40, 220, 255}},
                                                    {"/slow.png", {200, 200, 0, 255}}};

// The maker's picture server: one colour a game, each download counted; /slow.png answers only
// once the test lets it.
class PictureServer {
public:
    PictureServer()
        : server_([this](httplib::Server& s) {
              for (const auto& [path, colour] : bannerColours) {
                  const std::string picture =
                      test::pictureBytes(test::PictureFile::Png, 8, 2, std::vector<Rgba8>(16, colour));
                  s.Get(path, [this, path = path, picture](const httplib::Request&, httplib::Response& r) {
                      std::unique_lock lock(mutex_);
                      ++served_[path];
                      if (path == "/slow.png") released_.wait(lock, [this] { return slowMayGo_; });
                      r.set_content(picture, "image/png");
                  });
              }
              // Pictures that never arrive: the server's error, and bytes that are no picture.
              // /flaky.png fails until the test mends it.
              s.Get("/broken.png", [this](const httplib::Request&, httplib::Response& r) {
                  count("/broken.png");
                  r.status = 500;
              });
              s.Get("/garbled.png", [this](const httplib::Request&, httplib::Response& r) {
                  count("/garbled.png");
                  r.set_content("these bytes are no picture", "image/png");
              });
              const std::string flaky =
                  test::pictureBytes(test::PictureFile::Png, 8, 2, std::vector<Rgba8>(16, flakyColour));
              s.Get("/flaky.png", [this, flaky](const httplib::Request&, httplib::Response& r) {
                  std::lock_guard lock(mutex_);
                  ++served_["/flaky.png"];
                  if (flakyMended_)
                      r.set_content(flaky, "image/png");
                  else
                      r.status = 503;
              });
          }) {}
    ~PictureServer() { letTheSlowOneGo(); }

    std::string url(const std::string& path) const { return server_.url(path); }
    int served(const std::string& path) {
        std::lock_guard lock(mutex_);
        return served_[path];
    }
    void mendTheFlakyOne() {
        std::lock_guard lock(mutex_);
        flakyMended_ = true;
    }
    static constexpr Rgba8 flakyColour{120, 60, 200, 255};
    void letTheSlowOneGo() {
        {
            std::lock_guard lock(mutex_);
            slowMayGo_ = true;
        }
        released_.notify_all();
    }

private:
    void count(const std::string& path) {
        std::lock_guard lock(mutex_);
        ++served_[path];
    }

    std::mutex mutex_;
    std::condition_variable released_;
    bool slowMayGo_ = false;
    bool flakyMended_ = false;
    std::map<std::string, int> served_;
    test::LoopbackServer server_; // last: it stops (and its handlers end) first
};

class CpBannerRotation : public ::testing::Test {
protected:
    CpBannerRotation() {
        game.launch();
        game.prefs->setString("BannerRefreshTime", "30");
    }
    // The banner lists as the feed's banner step leaves them, then its hand-over.
    void feed(const std::vector<std::pair<std::string, std::string>>& games) {
        for (const auto& [package, path] : games)
            CP::bannerGames.push_back({package, server.url(path)});
        CP::totalBannerLinks = static_cast<int>(games.size());
    }
    // The downloads under way arrive, and the routine waiting on them resumes in the next frame.
    void arrive() {
        ASSERT_TRUE(http.allArrived()) << "a download never finished";
        game.frame();
    }
    // The colour of the picture on the banner panel; transparent black when it shows none.
    Rgba8 onPanel() {
        if (!game.shown(game.bannerPanel())) return {};
        const auto picture = game.bannerPicture();
        return picture ? picture->texture->getPixel(0, 0) : Rgba8{};
    }
    int bannerImpressions(const std::string& package) const {
        int n = 0;
        for (const std::string& name : game.analytics.names())
            n += name == "Custom Banner Impression " + package ? 1 : 0;
        return n;
    }

    PictureServer server;
    platform::CurlHttpClient client{platform::HttpLimits{.home = platform::Network::Loopback}};
    test::PictureFitsAsked http{client};
    CpGame game{nullptr, &http};
};

TEST_F(CpBannerRotation, TheFirstBannerShowsOnArrivalAndEachRefreshShowsTheNextPicture) {
    feed({{"com.maker.alpha", "/alpha.png"},
          {"com.maker.bravo", "/bravo.png"},
          {"com.maker.charlie", "/charlie.png"}});
    game.display().RequestBanner();
    EXPECT_FALSE(game.shown(game.bannerPanel()));
    arrive();
    EXPECT_EQ(CP::BannerFirstTime, 1);
    EXPECT_EQ(onPanel(), bannerColours.at("/alpha.png"));
    EXPECT_TRUE(CP::BannerShowed);
    EXPECT_EQ(CP::bannerShownID, 0);
    EXPECT_EQ(game.analytics.names().back(), "Custom Banner Impression com.maker.alpha");
    ASSERT_EQ(game.bannerPicture()->texture->width(), 8) << "the picture as downloaded, whole";
    EXPECT_EQ(game.bannerPicture()->rect, (engine::Rect{0, 0, 8, 2}));
    EXPECT_EQ(game.bannerPicture()->pivot, (engine::Vec2{0.5f, 0.5f}));

    // The next game's picture is asked for at once and waits, unseen, for the refresh.
    EXPECT_EQ(http.asked.back().url, server.url("/bravo.png"));
    arrive();
    EXPECT_TRUE(game.display().BannerIsLoaded());
    EXPECT_EQ(onPanel(), bannerColours.at("/alpha.png"));

    const std::string order[] = {"/bravo.png", "/charlie.png", "/alpha.png", "/bravo.png"};
    for (const std::string& next : order) {
        SCOPED_TRACE(next);
        game.runFor(29.9);
        EXPECT_NE(onPanel(), bannerColours.at(next)) << "not before the refresh time";
        game.runFor(0.1);
        EXPECT_EQ(onPanel(), bannerColours.at(next)) << "refreshed after 30 s of game time";
        arrive();
    }
    EXPECT_EQ(server.served("/alpha.png"), 2);
    EXPECT_EQ(server.served("/bravo.png"), 2);
    EXPECT_EQ(server.served("/charlie.png"), 2) << "one download a turn";
    EXPECT_EQ(bannerImpressions("com.maker.bravo"), 2);
}

TEST_F(CpBannerRotation, AListOfOneGameDownloadsItsPictureAgainForEveryRefresh) {
    feed({{"com.maker.alpha", "/alpha.png"}});
    game.display().RequestBanner();
    arrive();
    arrive();
    EXPECT_EQ(server.served("/alpha.png"), 2);
    for (int refresh = 1; refresh <= 3; ++refresh) {
        game.runFor(30);
        EXPECT_EQ(onPanel(), bannerColours.at("/alpha.png"));
        arrive();
        EXPECT_EQ(server.served("/alpha.png"), 2 + refresh);
    }
    EXPECT_EQ(bannerImpressions("com.maker.alpha"), 4);
}

TEST_F(CpBannerRotation, AGameInstalledSinceTheFeedIsRemovedAndTheOneAfterItIsPassedOverOnce) {
    feed({{"com.maker.alpha", "/alpha.png"},
          {"com.maker.bravo", "/bravo.png"},
          {"com.maker.charlie", "/charlie.png"}});
    game.android.install("com.maker.bravo");
    game.display().RequestBanner();
    arrive();
    arrive();
    EXPECT_EQ(CP::bannerPackages, (std::vector<std::string>{"com.maker.alpha", "com.maker.charlie"}));
    EXPECT_EQ(CP::bannerLinks,
              (std::vector<std::string>{server.url("/alpha.png"), server.url("/charlie.png")}));
    EXPECT_EQ(CP::totalBannerLinks, 2);
    EXPECT_EQ(server.served("/bravo.png"), 0);
    EXPECT_EQ(server.served("/charlie.png"), 0) << "charlie moved into bravo's place and was passed over";

    game.runFor(30);
    EXPECT_EQ(onPanel(), bannerColours.at("/alpha.png"));
    arrive();
    game.runFor(30);
    EXPECT_EQ(onPanel(), bannerColours.at("/charlie.png")) << "its turn in the next pass";
    EXPECT_EQ(CP::bannerShownID, 1);

    // The last games installed too: the banner goes, and its refresh with it.
    game.android.install("com.maker.alpha");
    game.android.install("com.maker.charlie");
    arrive();
    game.runFor(30);
    arrive();
    EXPECT_EQ(CP::totalBannerLinks, 0);
    EXPECT_FALSE(game.shown(game.bannerPanel()));
    EXPECT_FALSE(game.display().IsInvoking("ShowBanner"));
}

TEST_F(CpBannerRotation, ARefreshWithNoPictureHidesTheBannerUntilAnOwnAdClosesWithOneWaiting) {
    feed({{"com.maker.alpha", "/alpha.png"}, {"com.maker.slow", "/slow.png"}});
    game.display().RequestBanner();
    ASSERT_TRUE(http.allArrived());
    game.frame();
    ASSERT_EQ(onPanel(), bannerColours.at("/alpha.png"));
    // slow's picture is still on its way when the refresh comes.
    game.runFor(30);
    EXPECT_FALSE(game.shown(game.bannerPanel()));
    EXPECT_FALSE(CP::BannerShowed);
    EXPECT_EQ(http.asked.back().url, server.url("/alpha.png")) << "the next game is asked for";
    EXPECT_FALSE(game.display().IsInvoking("ShowBanner"));

    server.letTheSlowOneGo();
    arrive();
    EXPECT_TRUE(game.display().BannerIsLoaded());
    EXPECT_EQ(CP::LoadedBanner->texture->getPixel(0, 0), bannerColours.at("/alpha.png"))
        << "the picture asked for last waits; the late one is dropped";
    game.runFor(90);
    EXPECT_FALSE(game.shown(game.bannerPanel())) << "a picture waiting does not show by itself";

    game.prefs->setString("CPF", "true");
    game.fillInterstitials({{"com.maker.delta", "#336699"}});
    game.display().RequestInterstitial();
    UtilityAds_Cp::ShowAds_CP();
    game.frame();
    game.tapOn(*game.interstitialPanel().findChild("CloseButton"));
    EXPECT_EQ(onPanel(), bannerColours.at("/alpha.png")) << "back as the own ad closes";
    EXPECT_TRUE(game.display().IsInvoking("ShowBanner"));
}

// However a picture fails (the server's error, bytes that are no picture), its game is passed over
// in that pass and the next game's picture is asked for at once.
class CpBannerFailure : public CpBannerRotation, public testing::WithParamInterface<const char*> {};

TEST_P(CpBannerFailure, APictureThatFailsIsPassedOverAndTheRotationGoesOn) {
    const std::string bad = GetParam();
    feed({{"com.maker.broken", bad}, {"com.maker.alpha", "/alpha.png"}, {"com.maker.bravo", "/bravo.png"}});
    game.display().RequestBanner();
    arrive(); // the bad picture fails: alpha's is asked for
    arrive(); // alpha's arrives and, the run's first, shows; bravo's is asked for
    EXPECT_EQ(onPanel(), bannerColours.at("/alpha.png"));
    EXPECT_EQ(CP::BannerFirstTime, 1);
    EXPECT_EQ(CP::bannerShownID, 1);
    arrive();
    game.runFor(30);
    EXPECT_EQ(onPanel(), bannerColours.at("/bravo.png"));
    arrive(); // the list wraps to the bad one, which fails again: alpha's is asked for in its place
    arrive();
    game.runFor(30);
    EXPECT_EQ(onPanel(), bannerColours.at("/alpha.png")) << "the rotation goes on past the bad picture";
    EXPECT_EQ(server.served(bad), 2) << "once a pass";
    EXPECT_EQ(bannerImpressions("com.maker.broken"), 0);
    EXPECT_EQ(CP::bannerPackages.size(), 3u) << "passed over, not taken off the list";
}

INSTANTIATE_TEST_SUITE_P(Pictures, CpBannerFailure, testing::Values("/broken.png", "/garbled.png"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(1, std::string(info.param).find('.') - 1);
                         });

TEST_F(CpBannerRotation, APassWithNoPictureWaitsForTheNextRefreshThenAsksAgain) {
    feed({{"com.maker.broken", "/broken.png"}, {"com.maker.flaky", "/flaky.png"}});
    game.display().RequestBanner();
    for (int k = 0; k < 4; ++k)
        arrive();
    EXPECT_EQ(server.served("/broken.png"), 1);
    EXPECT_EQ(server.served("/flaky.png"), 1) << "one pass through the list, then no more asking";
    EXPECT_EQ(http.asked.size(), 2u);
    EXPECT_FALSE(game.shown(game.bannerPanel()));
    EXPECT_TRUE(game.display().IsInvoking("ShowBanner")) << "the next refresh is due";

    game.runFor(29.9);
    EXPECT_EQ(http.asked.size(), 2u) << "nothing asked before the refresh";
    game.runFor(0.1);
    for (int k = 0; k < 4; ++k)
        arrive();
    EXPECT_EQ(http.asked.size(), 4u) << "a second pass at the refresh";
    EXPECT_FALSE(game.shown(game.bannerPanel()));

    // The picture server mended: at the next refresh the first picture that arrives shows.
    server.mendTheFlakyOne();
    game.runFor(30);
    arrive(); // broken fails, flaky's is asked for
    arrive(); // flaky's arrives and shows
    EXPECT_EQ(onPanel(), PictureServer::flakyColour);
    EXPECT_EQ(game.analytics.names().back(), "Custom Banner Impression com.maker.flaky");
    EXPECT_EQ(CP::BannerFirstTime, 1);
}

TEST_F(CpBannerRotation, ATapOnTheBannerOpensItsGamesStorePageAndTheBannerStays) {
    feed({{"com.maker.alpha", "/alpha.png"}, {"com.maker.bravo", "/bravo.png"}});
    game.display().RequestBanner();
    arrive();
    arrive();
    EXPECT_EQ(game.tapOn(game.bannerPanel()), &game.bannerPanel());
    EXPECT_EQ(game.app.openedUris(), std::vector<std::string>{"market://details?id=com.maker.alpha"});
    EXPECT_EQ(game.analytics.names().back(), "Custom Banner Click com.maker.alpha");
    EXPECT_EQ(onPanel(), bannerColours.at("/alpha.png"));
    EXPECT_TRUE(game.display().IsInvoking("ShowBanner"));

    game.runFor(30);
    game.tapOn(*game.bannerPanel().child(0));
    EXPECT_EQ(game.app.openedUris().back(), "market://details?id=com.maker.bravo") << "the game on the panel";
}

} // namespace
