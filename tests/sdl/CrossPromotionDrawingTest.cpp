// The cross-promotion's panels as the screen shows them, over the real menu and game play, in
// screenshots drawn as the window draws: the own interstitial (its picture kept in shape on the
// game's colour, over everything), the own banner along the bottom, and the rate-us dialog.

#include "Pictures.h"
#include "support/CpGame.h"
#include "support/TempFolder.h"

#include "app/driver/Screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

namespace drawtest {
namespace {

using cptest::CpGame;
using engine::Rgba8;
using CP = CP_AdsManager;

constexpr Rgba8 sky{90, 60, 200, 255}, sun{255, 220, 90, 255}, strip{30, 170, 150, 255},
    dot{250, 250, 250, 255};

// An advertised game's art: a disc of one colour in the middle of another.
std::shared_ptr<engine::Sprite> art(int w, int h, double radius, Rgba8 disc, Rgba8 around) {
    auto texture = std::make_shared<engine::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texture->setPixel(x, y, std::hypot(x - w / 2.0, y - h / 2.0) < radius ? disc : around);
    return engine::Sprite::create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f},
                                  100);
}

// An interstitial's, 540 x 960: a sky with a sun in the middle; a banner's, 640 x 100.
std::shared_ptr<engine::Sprite> interstitialArt() {
    return art(540, 960, 150, sun, sky);
}
std::shared_ptr<engine::Sprite> bannerArt() {
    return art(640, 100, 30, dot, strip);
}

struct Shot {
    SDL_Surface* surface = nullptr;
    ~Shot() {
        if (surface) SDL_FreeSurface(surface);
    }
    // The pixel at a logical point, y down from the top.
    Rgba8 at(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

class CrossPromotionDrawing : public ::testing::Test {
protected:
    CrossPromotionDrawing() {
        game.prefs->setInt("Accepted", 1);
        game.prefs->setInt("ShowRateUS", 1);
        game.prefs->setString("CPF", "true");
        game.launch();
        game.runFor(2); // the menu's buttons have faded in
    }
    void shoot(const std::string& name, Shot& shot) {
        const auto file = folder / (name + ".png");
        ASSERT_EQ(writeScreenshot(game.engine, file), "");
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        ASSERT_TRUE(loaded);
        shot.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(shot.surface);
        ASSERT_EQ(shot.surface->w, 1080);
        ASSERT_EQ(shot.surface->h, 1920);
    }

    CpGame game;
    test::TempFolder folder;
};

TEST_F(CrossPromotionDrawing, TheOwnInterstitialCoversTheScreenOnTheGamesColourWithItsPictureInShape) {
    CP::interstitialGames = {{"com.maker.skyward", "#1E2A4A", interstitialArt()}};
    CP::totalInterstitialLinks = 1;
    game.display().RequestInterstitial();
    UtilityAds_Cp::ShowAds_CP();
    game.frame();
    Shot shot;
    shoot("interstitial", shot);
    // The picture sits 40 px above the middle: 1480 px high, so 832 px wide and kept in shape.
    EXPECT_TRUE(near(shot.at(540, 920), sun, 2)) << shot.at(540, 920);
    EXPECT_TRUE(near(shot.at(540, 920 - 500), sky, 2)) << "the sky above the sun";
    EXPECT_TRUE(near(shot.at(160, 920), sky, 2)) << "inside the picture's left edge";
    EXPECT_TRUE(near(shot.at(100, 920), (Rgba8{0x1E, 0x2A, 0x4A, 255}), 2)) << "the game's colour beside it";
    EXPECT_TRUE(near(shot.at(5, 1500), (Rgba8{0x1E, 0x2A, 0x4A, 255}), 2)) << "over the whole screen";
}

TEST_F(CrossPromotionDrawing, TheOwnBannerRunsAlongTheBottomAboveTheGame) {
    CP::bannerGames = {{"com.maker.skyward", "http://127.0.0.1:9/unused.png"}};
    CP::totalBannerLinks = 1;
    CP::bannerlinkNumber = 0;
    CP::LoadedBanner = bannerArt();
    game.display().ShowBanner();
    game.frame();
    Shot menu;
    shoot("banner-menu", menu);
    // The strip is 150 px high at the bottom, the banner fitted into it, a dot in its middle.
    EXPECT_TRUE(near(menu.at(540, 1845), dot, 2)) << menu.at(540, 1845);
    EXPECT_TRUE(near(menu.at(540 - 300, 1845), strip, 2));

    game.tapOn(game.object("Canvas/MenuButtons/PlayButton"));
    game.runFor(1);
    ASSERT_EQ(game.engine.activeSceneName(), "GamePlay");
    ASSERT_TRUE(game.shown(game.bannerPanel())) << "the banner stays through the scene load";
    Shot play;
    shoot("banner-gameplay", play);
    EXPECT_TRUE(near(play.at(540, 1845), dot, 2)) << play.at(540, 1845);
}

TEST_F(CrossPromotionDrawing, TheRateUsDialogDimsTheMenuUnderItsPanel) {
    Shot before;
    shoot("menu", before);
    game.display().ShowRateUsDB();
    game.frame();
    Shot dialog;
    shoot("rate-us", dialog);
    const Rgba8 corner = before.at(10, 10), dimmed = dialog.at(10, 10);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, corner.r + corner.g + corner.b - 90) << "the menu is dimmed";
    EXPECT_TRUE(near(dialog.at(540 - 380, 960 + 200), (Rgba8{255, 255, 255, 255}), 3)) << "the white panel";
}

} // namespace
} // namespace drawtest
