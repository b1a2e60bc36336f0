// The letterboxed screen: window pixels to the logical 1080 x 1920 picture and on to the world,
// for windows of every shape, and back.

#include "engine/ScreenMapping.h"

#include <gtest/gtest.h>

using engine::ScreenMapping;
using engine::Vec2;

namespace {

// Positions are compared within a thousandth because scaling in floats does not give exact
// results. `what` names the table row in a failure.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct WindowCase {
    const char* what;
    float width, height;
    engine::Rect viewport; // where the picture lands in the window
};

TEST(ScreenMapping, PictureFitsWholeAndCentredInAnyWindow) {
    // The smaller of the two window-to-logical ratios sets the scale, and the space left over is
    // split evenly. For 1920 x 1080 the scale is 1080 / 1920 = 0.5625, the picture is 1080 *
    // 0.5625 = 607.5 wide, and each bar takes (1920 - 607.5) / 2 = 656.25.
    const WindowCase cases[] = {
        {"the logical size itself", 1080, 1920, {0, 0, 1080, 1920}},
        {"half size", 540, 960, {0, 0, 540, 960}},
        {"taller phone: bars above and below", 1080, 2340, {0, 210, 1080, 1920}},
        {"landscape desktop: bars left and right", 1920, 1080, {656.25f, 0, 607.5f, 1080}},
        {"square", 1000, 1000, {218.75f, 0, 562.5f, 1000}},
    };
    for (const auto& c : cases) {
        const ScreenMapping m(c.width, c.height);
        const engine::Rect v = m.viewport();
        EXPECT_NEAR(v.x, c.viewport.x, 1e-3f) << c.what;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-3f) << c.what;
        EXPECT_NEAR(v.w, c.viewport.w, 1e-3f) << c.what;
        EXPECT_NEAR(v.h, c.viewport.h, 1e-3f) << c.what;
        // The picture's corners and centre map to the logical corners and centre.
        for (Vec2 logical : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{540, 960}, Vec2{1080, 0}}) {
            const Vec2 window = m.logicalToWindow(logical);
            auto back = m.windowToLogical(window);
            // The mapping back gives an empty optional off the picture, so this has to stop the
            // test before the dereference. The corners count as on the picture, including the far
            // edges at 1080 and 1920.
            ASSERT_TRUE(back) << c.what;
            expectNear(*back, logical, c.what);
        }
    }
}

TEST(ScreenMapping, TapsInTheBarsAreOnNoLogicalPixel) {
    struct Case {
        const char* what;
        float width, height;
        Vec2 window;
        bool onPicture;
    };
    // On the tall phone the picture covers y from 210 to 2130, so 100 and 2200 fall in the bars
    // and 211 is inside. On the desktop it covers x from 656.25 to 1263.75, which leaves out 600
    // and 1300.
    const Case cases[] = {
        {"top bar of a tall phone", 1080, 2340, {540, 100}, false},
        {"bottom bar of a tall phone", 1080, 2340, {540, 2200}, false},
        {"just inside the top edge", 1080, 2340, {540, 211}, true},
        {"left bar of a desktop", 1920, 1080, {600, 540}, false},
        {"right bar of a desktop", 1920, 1080, {1300, 540}, false},
        {"middle of a desktop", 1920, 1080, {960, 540}, true},
        {"outside the window", 1080, 1920, {-1, 10}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenMapping(c.width, c.height).windowToLogical(c.window).has_value(), c.onPicture)
            << c.what;
}

TEST(ScreenMapping, LogicalPixelsAreAHundredthOfAWorldUnitAtTheDefaultCamera) {
    struct Case {
        const char* what;
        Vec2 camera;
        float orthographicSize;
        Vec2 logical, world;
    };
    // The orthographic size is half the visible height in world units, so 9.6 units cover 960
    // pixels, or 100 pixels a unit. Logical y grows downwards and world y upwards: {640, 860} is
    // 100 right and 100 above the centre, hence {1, 1}. At 19.2 a unit is 50 pixels, and the same
    // 100 pixels to the right make 2.
    const Case cases[] = {
        {"centre", {0, 0}, 9.6f, {540, 960}, {0, 0}},
        {"top-left corner", {0, 0}, 9.6f, {0, 0}, {-5.4f, 9.6f}},
        {"bottom-right corner", {0, 0}, 9.6f, {1080, 1920}, {5.4f, -9.6f}},
        {"100 pixels right and up", {0, 0}, 9.6f, {640, 860}, {1, 1}},
        {"moved camera", {3, -2}, 9.6f, {540, 960}, {3, -2}},
        {"zoomed out twice", {0, 0}, 19.2f, {640, 960}, {2, 0}},
    };
    for (const auto& c : cases) {
        const ScreenMapping m(1080, 1920, c.camera, c.orthographicSize);
        expectNear(m.logicalToWorld(c.logical), c.world, c.what);
        expectNear(m.worldToLogical(c.world), c.logical, c.what);
    }
    // The bars of the taller window add nothing to the view: it stays 10.8 x 19.2. Its x and y are
    // the corner with the smallest coordinates, here {-4.4, -8.6}.
    const engine::Rect view = ScreenMapping(1080, 2340, {1, 1}, 9.6f).worldView();
    EXPECT_NEAR(view.x, 1 - 5.4f, 1e-4f);
    EXPECT_NEAR(view.y, 1 - 9.6f, 1e-4f);
    EXPECT_NEAR(view.w, 10.8f, 1e-4f);
    EXPECT_NEAR(view.h, 19.2f, 1e-4f);
}

} // namespace
