// The frame loop's side of a finger: window taps go through the letterbox and the Pointer to
// the control under them, the driver's finger aims at a control wherever the window puts it,
// and each frame's draw list reaches the renderer in order.

#include "app/play/Finger.h"
#include "app/play/GameLoop.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives taps and frames through a headless platform and a small JSON scene, and counts how often
// the button's onClick reaches a component. A test queues a window point in the input, directly or
// through Finger, and the next stepFrame turns it into a press; without that frame the count does
// not move. The draw list test reads what the first frame left in the renderer.
class PressCounter : public engine::Component {
public:
    // The scene's onClick names this operation as the string "Count", so the two spellings must
    // agree.
    static void Describe(engine::ClassBuilder<PressCounter>& c) { c.op("Count", &PressCounter::Count); }
    int presses = 0;
    void Count() { ++presses; }
};

// A 200 x 200 control at canvas (300, -700), that is logical pixel (840, 1660), over a sprite.
const char* const scene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Counter", "components": [{"type": "PressCounter"}]},
  {"name": "Ball", "components": [{"type": "SpriteRenderer", "sprite": "ball"}]},
  {"name": "Canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
    {"name": "Press", "position": [300, -700, 0], "components": [
      {"type": "Image", "sprite": "ball", "size": [200, 200]},
      {"type": "Button", "onClick": [{"target": "Counter", "component": "PressCounter", "op": "Count"}]}]},
    {"name": "Label", "position": [0, 900, 0], "components": [{"type": "Text", "text": "Level 1"}]}]}
]})";

class TapRouting : public ::testing::Test {
protected:
    // Runs once before the suite's first test, because the scene's "PressCounter" type has to be
    // registered before any Setup loads it.
    static void SetUpTestSuite() { engine::classes().add<PressCounter>("PressCounter"); }

    int pressesAfterTapAt(engine::ScreenSize screen, engine::ScreenPoint window) {
        // A new scene for each tap, so the count starts at 0 and cases cannot add up.
        Setup s(screen);
        s.input.tap(window);
        s.loop.stepFrame();
        return s.counter()->presses;
    }

    // Member order matters: the loop is built from the engine and the application, so it comes
    // after them and is destroyed before them. The assets precede the engine, which keeps a
    // pointer to them.
    struct Setup {
        explicit Setup(engine::ScreenSize screen)
            : app(platform::HeadlessApplication::Settings{"com.tinct.game", screen,
                                                          engine::Orientation::Portrait}),
              loop(engine, app, 60) {
            assets.addBlankSprite("ball", 100, 100);
            engine.setAssets(&assets);
            EXPECT_EQ(engine.addScene("T", scene), "");
            EXPECT_EQ(engine.loadSceneNow("T"), "");
            loop.setInput(&input);
            loop.setRenderer(&renderer);
            // Gives the renderer a draw list before the test body begins, with no tap queued yet.
            loop.stepFrame();
        }
        PressCounter* counter() { return engine.find("Counter")->GetComponent<PressCounter>(); }

        engine::MemoryAssetSource assets;
        engine::Engine engine;
        platform::HeadlessApplication app;
        platform::HeadlessInput input;
        platform::HeadlessRenderer renderer;
        GameLoop loop;
    };
};

TEST_F(TapRouting, WindowTapsPassTheLetterboxToTheControlUnderThem) {
    struct Case {
        const char* what;
        engine::ScreenSize screen;
        engine::ScreenPoint window;
        int presses;
    };
    // The control covers logical x 740 to 940 and y 1560 to 1760. On the taller phone the scale is
    // 1 and the bar (2340 - 1920) / 2 = 210, so window y 1870 is logical 1660, while 1560 is
    // logical 1350, above the control. In landscape the scale is 1080 / 1920 = 0.5625 and the left
    // bar (1920 - 607.5) / 2 = 656.25, so x = 200 falls in the bar.
    const Case cases[] = {
        {"the logical screen", {1080, 1920}, {840, 1660}, 1},
        {"beside the control", {1080, 1920}, {600, 1660}, 0},
        {"a taller phone: the picture starts 210 pixels down", {1080, 2340}, {840, 1870}, 1},
        {"a taller phone, where the control would be without the bar", {1080, 2340}, {840, 1560}, 0},
        {"half the size", {540, 960}, {420, 830}, 1},
        {"a landscape window: the picture is 607.5 wide from x = 656.25",
         {1920, 1080},
         {656.25f + 840 * 0.5625f, 1660 * 0.5625f},
         1},
        {"a landscape window's bar", {1920, 1080}, {200, 933}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pressesAfterTapAt(c.screen, c.window), c.presses) << c.what;
}

TEST_F(TapRouting, TheFingerHitsTheControlWhateverTheWindow) {
    for (engine::ScreenSize screen : {engine::ScreenSize{1080, 1920}, engine::ScreenSize{1080, 2340},
                                      engine::ScreenSize{1920, 1080}, engine::ScreenSize{720, 1280}}) {
        Setup s(screen);
        // No coordinates are given: Finger has to work out the window point from the object and
        // the application's screen. The sizes cover bars above and below, bars at the sides, and
        // none at all (720 x 1280 is 9:16 too).
        ASSERT_TRUE(Finger(s.input, s.app).tap(*s.engine.find("Canvas/Press")));
        s.loop.stepFrame();
        EXPECT_EQ(s.counter()->presses, 1) << screen.width << " x " << screen.height;
    }
}

// Where an item puts its picture's pivot, and how much it scales the picture across.
engine::Vec2 pivotOf(const engine::DrawItem& item) {
    const auto& c = item.quad.corners;
    // Walks from corner 0 along the two edges that meet there by the pivot's fractions, so it also
    // holds for a turned or scaled quad. A pivot of (0.5, 0.5) gives the centre.
    return c[0] + (c[1] - c[0]) * item.sprite->pivot.x + (c[3] - c[0]) * item.sprite->pivot.y;
}
float scaleAcross(const engine::DrawItem& item) {
    const engine::Vec2 across = item.quad.corners[1] - item.quad.corners[0];
    // Guards the division below: a sprite without a positive pixels-per-unit is taken as 100.
    const float ppu = item.sprite->pixelsPerUnit > 0 ? item.sprite->pixelsPerUnit : 100;
    return std::sqrt(across.x * across.x + across.y * across.y) / (item.sprite->rect.w / ppu);
}

TEST_F(TapRouting, EachFrameHandsItsDrawListToTheRendererInOrder) {
    Setup s({1080, 1920});
    const auto& frame = s.renderer.lastList().items();
    // The ball, the button's picture and the label draw; the camera and the counter add nothing.
    // Asserted, since the lines below index the list.
    ASSERT_EQ(frame.size(), 3u);
    // The kind is settled before pivotOf, which reads the item's sprite.
    ASSERT_NE(frame[0].kind, engine::DrawItem::Kind::Text);
    EXPECT_EQ(pivotOf(frame[0]), (engine::Vec2{0, 0})) << "the world sprite first";
    ASSERT_NE(frame[1].kind, engine::DrawItem::Kind::Text);
    // The canvas scale of 0.01 turns position (300, -700) into (3, -7) in world units.
    EXPECT_NEAR(pivotOf(frame[1]).x, 3, 1e-5f) << "then the control's picture";
    EXPECT_NEAR(pivotOf(frame[1]).y, -7, 1e-5f);
    EXPECT_NEAR(scaleAcross(frame[1]), 2, 1e-5f) << "a 100-pixel picture in a 200-pixel box";
    EXPECT_EQ(frame[2].kind, engine::DrawItem::Kind::Text);
    EXPECT_EQ(frame[2].text, "Level 1");
    // Half of the 1920 logical pixels at 100 to the unit: 960 / 100 = 9.6.
    EXPECT_NEAR(s.renderer.lastList().view().orthographicSize, 9.6f, 1e-6f);
}

} // namespace
