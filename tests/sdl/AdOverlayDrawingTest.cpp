// The ad network's overlay drawn over a frame, as the window and the screenshots draw it: the
// banner a white strip just where its box is, a full-screen ad over the whole picture with a light
// round close control in its corner, a video with its countdown and the bar of what has played.

#include "Pictures.h"
#include "platform/AdOverlay.h"
#include "support/RunTinct.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace drawtest {
namespace {

using platform::AdOverlay;

// A frame of nothing (black) with the overlay over it.
std::vector<engine::Rgba8> drawn(const AdOverlay& overlay) {
    platform::SdlOffscreen picture;
    EXPECT_TRUE(picture.ok()) << picture.error();
    picture.renderer()->setAdOverlay(overlay);
    picture.draw(engine::DrawList{});
    return picture.pixels();
}

engine::Rgba8 at(const std::vector<engine::Rgba8>& p, int x, int y) {
    return p[static_cast<std::size_t>(y) * 1080 + static_cast<std::size_t>(x)];
}

bool bright(engine::Rgba8 p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

const engine::Rgba8 black{0, 0, 0, 255};

TEST(AdOverlayDrawing, NoAdsDrawNothing) {
    EXPECT_EQ(countNot(drawn(AdOverlay{}), black), 0u);
}

TEST(AdOverlayDrawing, TheBannerIsAWhiteStripWithinItsBoxOnly) {
    AdOverlay o;
    o.bannerShown = true;
    o.bannerWidthDp = 320;
    o.bannerHeightDp = 50; // 960 x 150 at the bottom, centred
    const auto p = drawn(o);
    EXPECT_EQ(at(p, 540, 1769), black) << "above it";
    EXPECT_EQ(at(p, 59, 1900), black) << "left of it";
    EXPECT_EQ(at(p, 1020, 1900), black) << "right of it";
    EXPECT_TRUE(bright(at(p, 700, 1785))) << at(p, 700, 1785);
    EXPECT_TRUE(bright(at(p, 500, 1915))) << at(p, 500, 1915);
    EXPECT_GT(countNot(p, black), 960u * 140) << "the strip filled";
    EXPECT_LT(countNot(p, black), 960u * 151);
    // Its badge, icon, texts and button are not all white.
    std::size_t marked = 0;
    for (int y = 1772; y < 1918; y += 2)
        for (int x = 62; x < 1018; x += 2)
            marked += !bright(at(p, x, y));
    EXPECT_GT(marked, 2000u);
}

TEST(AdOverlayDrawing, AFullScreenAdCoversThePictureWithItsCloseControlInTheCorner) {
    for (auto fullScreen : {AdOverlay::FullScreen::Interstitial, AdOverlay::FullScreen::RewardedVideo}) {
        AdOverlay o;
        o.fullScreen = fullScreen;
        o.videoLengthSeconds = 30;
        o.videoSecondsLeft = 30;
        const auto p = drawn(o);
        EXPECT_LT(std::count(p.begin(), p.end(), black), 2000) << "nothing of the frame below shows";
        const AdOverlay::Box close = o.closeBox();
        const int cx = static_cast<int>(close.x + close.w / 2), cy = static_cast<int>(close.y + close.h / 2);
        // The cross at the control's centre, its disc around it, the ad's own picture outside.
        const engine::Rgba8 cross = at(p, cx, cy), disc = at(p, cx, cy + 30), outside = at(p, cx, cy + 90);
        EXPECT_FALSE(near(cross, disc, 60)) << cross << " on " << disc;
        EXPECT_FALSE(near(disc, outside, 30)) << disc << " on " << outside;
    }
}

TEST(AdOverlayDrawing, TheVideosBarShowsHowMuchHasPlayed) {
    AdOverlay o;
    o.fullScreen = AdOverlay::FullScreen::RewardedVideo;
    o.videoLengthSeconds = 30;
    o.videoSecondsLeft = 15;
    const auto half = drawn(o);
    const engine::Rgba8 amber{255, 193, 7, 255};
    EXPECT_TRUE(near(at(half, 200, 1912), amber, 2)) << at(half, 200, 1912);
    EXPECT_TRUE(near(at(half, 530, 1912), amber, 2));
    EXPECT_FALSE(near(at(half, 560, 1912), amber, 40)) << at(half, 560, 1912);
    // The countdown's text changes the pill as the seconds go.
    o.videoSecondsLeft = 4;
    const auto later = drawn(o);
    std::size_t changed = 0;
    for (int y = 48; y < 158; ++y)
        for (int x = 32; x < 502; ++x)
            changed += !(at(half, x, y) == at(later, x, y));
    EXPECT_GT(changed, 50u);
}

} // namespace
} // namespace drawtest
