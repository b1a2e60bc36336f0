// Pixel resolutions to small-integer aspect ratios.

#include "ads/AspectRatio.h"

#include <gtest/gtest.h>

namespace {

TEST(AspectRatio, CommonScreensGiveTheirRatioAndMultiplier) {
    struct Case {
        int x, y;
        float ratio, multiplier;
    };
    for (Case c :
         {Case{1080, 1920, 9, 16}, Case{1920, 1080, 16, 9}, Case{1080, 2340, 6, 13}, Case{1440, 3120, 6, 13},
          Case{1080, 2280, 9, 19}, Case{1536, 2048, 3, 4}, Case{1080, 1080, 1, 1},
          // 6.0037 lies within 0.005 of 6: an approximation, not 375 : 812.
          Case{1125, 2436, 6, 13}, Case{720, 1280, 9, 16}, Case{2048, 1536, 4, 3}}) {
        const engine::Vec2 r = AspectRatio::GetAspectRatio(c.x, c.y);
        EXPECT_EQ(r.x, c.ratio) << c.x << " x " << c.y;
        EXPECT_EQ(r.y, c.multiplier) << c.x << " x " << c.y;
    }
}

TEST(AspectRatio, TheRatioValueIsRoundedToTwoDecimalsNotLeftExact) {
    // 1125 / 2436 * 13 = 6.0037: the value returned is the rounded 6, so ratio / multiplier is 6 / 13.
    const engine::Vec2 r = AspectRatio::GetAspectRatio(1125, 2436);
    EXPECT_EQ(r.x / r.y, 6.0f / 13.0f);
}

TEST(AspectRatio, AZeroByZeroScreenEndsAtOnce) {
    // 0 / 0 is not a number, which no multiplier makes whole: the search would never end.
    const engine::Vec2 r = AspectRatio::GetAspectRatio(0, 0);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 1);
}

} // namespace
