// The size each cross-promotion picture is asked to be kept at, through the game's own first
// scene (its feed and its display, with their panels as the scene lays them out), the real HTTP
// client and a feed on loopback (threads of their own, so the suite's name puts it among the
// tests that run threads): an interstitial picture at the box the interstitial panel draws it in,
// within what is left of the pictures' budget; a banner picture at its strip's box.

#include "support/CpGame.h"

#include "support/FeedServer.h"
#include "support/PictureBytes.h"
#include "support/PictureFitsAsked.h"

#include "ads/InterstitialPictures.h"
#include "platform/http/CurlHttpClient.h"

#include <chrono>
#include <thread>

namespace {

using CP = CP_AdsManager;

std::string onePicture(int w, int h) {
    return test::pictureBytes(
        test::PictureFile::Png, w, h,
        std::vector<engine::Rgba8>(static_cast<std::size_t>(w * h), {10, 200, 30, 255}));
}

engine::Vec2 boxOf(engine::GameObject& panel) {
    engine::GameObject* picture = panel.child(0);
    auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    EXPECT_TRUE(image) << panel.name() << " has no picture image";
    return image ? image->size : engine::Vec2{};
}

TEST(FetchAdsDataPictureFit, AnInterstitialIsAskedAtItsPanelsBoxAndABannerAtItsStrips) {
    test::FeedServer server;
    platform::CurlHttpClient real;
    test::PictureFitsAsked http(real);
    cptest::CpGame game(nullptr, &http);
    server.putDocument("/main.plist", {{"BannerLinks", server.url("/banner.plist")},
                                       {"InterstitialLinks", server.url("/interstitial.plist")}});
    server.putDocument("/banner.plist", {{"NumberOfGames", "1"},
                                         {"BannerRefreshTime", "30"},
                                         {"Game0", "com.tinct.games.alpha"},
                                         {"Category0", "puzzle"},
                                         {"PortBannerImage0", server.url("/banner.png")}});
    server.putDocument("/interstitial.plist", {{"IntCrossPromoFirst", "true"},
                                               {"NumberOfGames", "1"},
                                               {"Game0", "com.tinct.games.alpha"},
                                               {"Category0", "puzzle"},
                                               {"BgColor0", "#102030"},
                                               {"PortIntImage0", server.url("/interstitial.png")}});
    server.putPicture("/banner.png", onePicture(16, 2));
    server.putPicture("/interstitial.png", onePicture(9, 16));
    FetchAdsData::addressGivenByProgram = server.url("/main.plist");
    game.launch();
    // In wall time until both pictures are in; the bound only keeps a broken chain from hanging.
    for (int k = 0; k < 20'000 && !(CP::BannerShowed && CP::interstitalLinks.size() == 1); ++k) {
        game.frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(CP::BannerShowed);
    ASSERT_EQ(CP::interstitalLinks.size(), 1u);
    // The banner's picture is asked for as its step ends, again once it shows (the next turn's),
    // and the interstitial's as its document is read.
    const auto askedFor = [&](const std::string& path) {
        std::vector<platform::PictureFit> fits;
        for (const auto& [url, fit, request] : http.asked)
            if (url == server.url(path)) fits.push_back(fit);
        return fits;
    };
    const std::vector<platform::PictureFit> interstitials = askedFor("/interstitial.png");
    const std::vector<platform::PictureFit> banners = askedFor("/banner.png");
    ASSERT_EQ(interstitials.size(), 1u);
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(interstitials.size() + banners.size(), http.asked.size());

    const platform::PictureFit& interstitial = interstitials[0];
    const engine::Vec2 box = boxOf(game.interstitialPanel());
    EXPECT_EQ(interstitial.width, static_cast<int>(box.x));
    EXPECT_EQ(interstitial.height, static_cast<int>(box.y));
    EXPECT_LT(interstitial.width * interstitial.height, 1080 * 1920)
        << "the picture's box, within the panel, not the whole screen";
    EXPECT_EQ(interstitial.maxBytes, InterstitialPictures::budgetBytes) << "nothing kept before it";
    EXPECT_EQ(FetchAdsData::keptPictures.keptBytes(),
              InterstitialPictures::bytesOf(*CP::interstitalLinks[0]->texture))
        << "the budget counts the picture as kept";

    const engine::Vec2 strip = boxOf(game.bannerPanel());
    for (const platform::PictureFit& banner : banners) {
        EXPECT_EQ(banner.width, static_cast<int>(strip.x));
        EXPECT_EQ(banner.height, static_cast<int>(strip.y));
        EXPECT_LT(banner.height, 1920 / 4) << "a strip, not the screen";
    }
    EXPECT_EQ(game.bannerPicture()->texture->width(), 16);
}

} // namespace
