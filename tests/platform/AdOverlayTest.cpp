// Where the ad network's overlay lies on the game's picture, and what a point of the picture hits:
// the banner strip by its size in dp and its place, a full-screen ad everywhere with its close
// control in the top-right corner; and the rewarded video's countdown.

#include "platform/AdOverlay.h"
#include "platform/ads/SimulatedAdScreen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform {
// For test messages.
inline std::ostream& operator<<(std::ostream& out, const AdOverlay::Box& b) {
    // Defined in the box's own namespace so that GoogleTest finds it by argument-dependent lookup.
    // Otherwise a failure would print the box as raw bytes.
    return out << "{" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "}";
}
} // namespace platform

namespace {

using platform::AdOverlay;
using Part = AdOverlay::Part;

// Fields not set here keep their defaults: no full-screen ad, and a device width at which one dp
// is 3 pixels of the 1080-wide picture.
AdOverlay bannerOf(int widthDp, int heightDp, AdOverlay::BannerPlace place = AdOverlay::BannerPlace::Bottom,
                   AdOverlay::BannerAlign align = AdOverlay::BannerAlign::Centre) {
    AdOverlay o;
    o.bannerShown = true;
    o.bannerWidthDp = widthDp;
    o.bannerHeightDp = heightDp;
    o.bannerPlace = place;
    o.bannerAlign = align;
    return o;
}

TEST(AdOverlay, TheBannerStripIsItsSizeInDpScaledByThePicturesWidth) {
    struct Case {
        AdOverlay overlay;
        AdOverlay::Box box;
    };
    using P = AdOverlay::BannerPlace;
    using A = AdOverlay::BannerAlign;
    // A 320 by 50 banner becomes 960 by 150 pixels. Centred at the bottom it starts at x = (1080 -
    // 960) / 2 = 60 and y = 1920 - 150 = 1770; in the middle at the right, at x = 120 and y =
    // (1920 - 150) / 2 = 885. A banner that is too wide loses width only: 90 dp stays 270 high. A
    // zero in either dimension gives the empty box.
    const Case cases[] = {
        {bannerOf(360, 54), {0, 1758, 1080, 162}}, // the whole width: 3 pixels a dp
        {bannerOf(320, 50), {60, 1770, 960, 150}},
        {bannerOf(320, 50, P::Top, A::Left), {0, 0, 960, 150}},
        {bannerOf(320, 50, P::Centre, A::Right), {120, 885, 960, 150}},
        {bannerOf(720, 90), {0, 1650, 1080, 270}}, // wider than the device: cut to the picture
        {bannerOf(0, 54), {}},
        {bannerOf(360, 0), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.overlay.bannerBox(), c.box) << c.overlay.bannerWidthDp << "x" << c.overlay.bannerHeightDp;
    AdOverlay hidden = bannerOf(360, 54);
    // The size stays set, so the flag alone must hide the strip.
    hidden.bannerShown = false;
    EXPECT_TRUE(hidden.bannerBox().empty());
    EXPECT_TRUE(hidden.empty());
    AdOverlay nowhere = bannerOf(360, 54);
    // The scale is the picture's width over this value, so zero has to give an empty box instead
    // of a division by zero.
    nowhere.screenWidthDp = 0;
    EXPECT_TRUE(nowhere.bannerBox().empty());
}

TEST(AdOverlay, APointHitsTheTopmostThingThere) {
    struct Case {
        const char* what;
        AdOverlay::FullScreen fullScreen;
        bool banner;
        float x, y;
        Part part;
    };
    using F = AdOverlay::FullScreen;
    // Top and left edges belong to a part, while the first pixel past it does not. The banner
    // begins at 1920 - 162 = 1758, so 1757 is still the game. The close control takes x = 912 but
    // not 911, and y = 167 but not 168. A full-screen ad wins over the banner beneath it.
    const Case cases[] = {
        {"nothing shown", F::None, false, 540, 1900, Part::Game},
        {"above the banner", F::None, true, 540, 1757, Part::Game},
        {"the banner's top edge", F::None, true, 540, 1758, Part::Banner},
        {"the banner's corner", F::None, true, 0, 1919, Part::Banner},
        {"where the close control would be", F::None, true, 1000, 100, Part::Game},
        {"an interstitial's middle", F::Interstitial, false, 540, 960, Part::InterstitialBody},
        {"an interstitial over the banner", F::Interstitial, true, 540, 1900, Part::InterstitialBody},
        {"an interstitial's close control", F::Interstitial, false, 1000, 100, Part::InterstitialClose},
        {"the close control's corner", F::Interstitial, false, 912, 24, Part::InterstitialClose},
        {"just left of the close control", F::Interstitial, false, 911, 100, Part::InterstitialBody},
        {"just below the close control", F::Interstitial, false, 1000, 168, Part::InterstitialBody},
        {"a video's middle", F::RewardedVideo, true, 540, 960, Part::VideoBody},
        {"a video's close control", F::RewardedVideo, false, 1055, 167, Part::VideoClose},
    };
    for (const Case& c : cases) {
        AdOverlay o = c.banner ? bannerOf(360, 54) : AdOverlay{};
        o.fullScreen = c.fullScreen;
        // Compared by name so that a failure prints the parts in words, and as std::string so that
        // the text is compared.
        EXPECT_EQ(AdOverlay::nameOf(o.partAt(c.x, c.y)), std::string(AdOverlay::nameOf(c.part))) << c.what;
        EXPECT_EQ(o.empty(), !c.banner && c.fullScreen == F::None) << c.what;
    }
}

TEST(AdOverlay, TheVideosCountdownCountsWholeSecondsUpAndEndsInTheReward) {
    struct Case {
        double left;
        int seconds;
        const char* text;
        double played;
    };
    // Seconds are rounded up, so 29.2 still reads 30 and 0.01 reads 1: the text reaches the reward
    // only when no time is left. The played share is (30 - left) / 30, which gives 0.5 at 15. A
    // time of -2 counts as 0, keeping the share at 1.
    const Case cases[] = {
        {30, 30, "Reward in 30 s", 0},   {29.2, 30, "Reward in 30 s", 0.8 / 30},
        {15, 15, "Reward in 15 s", 0.5}, {0.01, 1, "Reward in 1 s", 29.99 / 30},
        {0, 0, "Reward earned", 1},      {-2, 0, "Reward earned", 1},
    };
    for (const Case& c : cases) {
        AdOverlay o;
        o.fullScreen = AdOverlay::FullScreen::RewardedVideo;
        o.videoLengthSeconds = 30;
        o.videoSecondsLeft = c.left;
        EXPECT_EQ(o.countdownSeconds(), c.seconds) << c.left;
        EXPECT_EQ(o.countdownText(), c.text) << c.left;
        EXPECT_NEAR(o.videoPlayed(), c.played, 1e-9) << c.left;
    }
    // With no length set there is nothing to take a share of, so the result is 0 even though 5
    // seconds are left.
    AdOverlay unknownLength;
    unknownLength.videoSecondsLeft = 5;
    EXPECT_EQ(unknownLength.videoPlayed(), 0);
}

TEST(AdOverlay, TheSimulatedNetworksScreenBecomesTheOverlay) {
    platform::SimulatedAdScreen s;
    s.bannerStrip = {true, platform::AdPosition::TopRight, {320, 50}};
    // This width sets the scale: 1080 / 360 = 3 pixels a dp. The 320 dp strip is then 960 wide,
    // and on the right it starts at 1080 - 960 = 120.
    s.safeAreaWidth = 360;
    s.fullScreen = platform::SimulatedAdScreen::FullScreen::RewardedVideo;
    s.videoSecondsLeft = 12.5;
    s.videoLengthSeconds = 30;
    const AdOverlay o = s.overlay();
    EXPECT_EQ(o.bannerBox(), (AdOverlay::Box{120, 0, 960, 150}));
    EXPECT_EQ(o.fullScreen, AdOverlay::FullScreen::RewardedVideo);
    EXPECT_EQ(o.countdownSeconds(), 13);
    // The overlay taken above is a snapshot, so overlay() is called again after each change to the
    // screen.
    s.fullScreen = platform::SimulatedAdScreen::FullScreen::Interstitial;
    s.bannerStrip.visible = false;
    EXPECT_EQ(s.overlay().fullScreen, AdOverlay::FullScreen::Interstitial);
    EXPECT_TRUE(s.overlay().bannerBox().empty());
    EXPECT_TRUE(platform::SimulatedAdScreen{}.overlay().empty());
}

} // namespace
