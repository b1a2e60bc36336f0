// The window's input as a player makes it: the mouse, fingers and keys, through SDL's own event
// queue and the frame loop to what lies under them. One touch is one tap whatever SDL makes up
// from it; a tap is a press and a release on the same thing; the control on top takes it before
// a collider below; taps in the bars around the picture reach nothing.

#include "SdlEvents.h"

#include "app/play/GameLoop.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace sdltest;

class PressCounter : public engine::Component {
public:
    // Gives the method the name by which the button's onClick entry in the scene calls it.
    static void Describe(engine::ClassBuilder<PressCounter>& c) { c.op("Count", &PressCounter::Count); }
    int presses = 0;
    void Count() { ++presses; }
};

class TapCounter : public engine::Component {
public:
    // Nothing to describe, since the scene sets no fields on this component. The function is there
    // for the class to be registered like the other.
    static void Describe(engine::ClassBuilder<TapCounter>&) {}
    int taps = 0;
    void OnTap() override { ++taps; }
};

// In the 600 x 960 window (scale 0.5, bars 30 points wide):
//   Press  a 200 x 200 control at the centre: window (250..350, 430..530)
//   Ball   a 3 x 3 collider under it: window (225..375, 405..555)
//   Lone   a collider at world (3, -5): window (425..475, 705..755)
//   Edge   a collider on the picture's left edge: window (30..80, 455..505)
const char* const scene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Counter", "components": [{"type": "PressCounter"}]},
  {"name": "Ball", "components": [{"type": "SpriteRenderer", "sprite": "ball"}, {"type": "Collider", "size": [3, 3]},
                                  {"type": "TapCounter"}]},
  {"name": "Lone", "position": [3, -5, 0], "components": [{"type": "Collider"}, {"type": "TapCounter"}]},
  {"name": "Edge", "position": [-4.9, 0, 0], "components": [{"type": "Collider"}, {"type": "TapCounter"}]},
  {"name": "Canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
    {"name": "Press", "components": [
      {"type": "Image", "sprite": "ball", "size": [200, 200]},
      {"type": "Button", "onClick": [{"target": "Counter", "component": "PressCounter", "op": "Count"}]}]}]}
]})";

struct Counts {
    int presses = 0, ball = 0, lone = 0, edge = 0;
    // Compares all four counts, so a tap that also reached a second target fails a case.
    friend bool operator==(Counts, Counts) = default;
};

std::ostream& operator<<(std::ostream& out, Counts c) {
    // GoogleTest prints a mismatch through this operator, in words rather than as raw bytes.
    return out << "presses " << c.presses << ", ball " << c.ball << ", lone " << c.lone << ", edge "
               << c.edge;
}

class SdlInputTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture is made. The classes must be known by then, because the
    // constructor loads a scene that names them.
    static void SetUpTestSuite() {
        engine::classes().add<PressCounter>("PressCounter");
        engine::classes().add<TapCounter>("TapCounter");
    }
    SdlInputTest() {
        // Both the ball and the control name this sprite, so it is added before the scene is
        // loaded.
        assets.addBlankSprite("ball", 100, 100);
        engine.setAssets(&assets);
        // A non-fatal check, as a constructor cannot use the fatal ones.
        EXPECT_EQ(engine.addScene("T", scene), "");
        EXPECT_EQ(engine.loadSceneNow("T"), "");
        // Connects the window's input to the loop. From here on, what pollEvents() gathers reaches
        // the game in stepGame().
        loop.setInput(&devices->input());
        frame();
    }

    // One frame as the windowed loop runs it: SDL's events in, then the game's step.
    void frame() {
        // Events come before the step, so that what a test has pushed takes effect in the same
        // frame.
        devices->pollEvents();
        loop.stepGame();
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k)
            frame();
    }
    // The object and its TapCounter must be in the scene, as neither is checked before use.
    int tapsOn(const char* name) { return engine.find(name)->GetComponent<TapCounter>()->taps; }
    Counts counts() {
        // The values follow the order of the fields in Counts: presses, ball, lone, edge.
        return {engine.find("Counter")->GetComponent<PressCounter>()->presses, tapsOn("Ball"), tapsOn("Lone"),
                tapsOn("Edge")};
    }
    engine::Button* press() { return engine.find("Canvas/Press")->GetComponent<engine::Button>(); }

    // The order of these members matters. The devices come first because the loop takes their app
    // when it is made, and the loop, declared last, is destroyed before the engine and the devices
    // it uses.
    std::unique_ptr<platform::SdlDevices> devices = openDevices();
    engine::MemoryAssetSource assets;
    engine::Engine engine;
    GameLoop loop{engine, devices->app(), 60};
};

TEST_F(SdlInputTest, OneTouchOrClickIsOneTapOnWhatItWasPressedAndLetGoOn) {
    // The expected counts are what the case adds, not the totals.
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        Counts expected;
    };
    // Points are in window units; a picture pixel is (x - 30) / 0.5 across and y / 0.5 down. (300,
    // 480) gives pixel (540, 960), the centre. (365, 480) gives 670 across, 130 from the centre:
    // past the control's 100 but within the ball's 150. (450, 730) gives (840, 1460), which is
    // world (3, -5). A point 10 from the left lies in the 30-point bar.
    const Case cases[] = {
        {"a click on the control", {mouseDown(300, 480), mouseUp(300, 480)}, {1, 0, 0, 0}},
        {"a touch on the control, with the mouse presses SDL makes from it",
         {finger(SDL_FINGERDOWN, 300, 480), mouseDown(300, 480, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 300, 480), mouseUp(300, 480, SDL_TOUCH_MOUSEID)},
         {1, 0, 0, 0}},
        {"a click, with the touch SDL makes from it",
         {finger(SDL_FINGERDOWN, 300, 480, 1, SDL_MOUSE_TOUCHID), mouseDown(300, 480),
          finger(SDL_FINGERUP, 300, 480, 1, SDL_MOUSE_TOUCHID), mouseUp(300, 480)},
         {1, 0, 0, 0}},
        {"the collider beside the control, under nothing",
         {mouseDown(365, 480), mouseUp(365, 480)},
         {0, 1, 0, 0}},
        {"a collider alone",
         {finger(SDL_FINGERDOWN, 450, 730), finger(SDL_FINGERUP, 450, 730)},
         {0, 0, 1, 0}},
        {"pressed on the control, let go on a collider",
         {mouseDown(300, 480), mouseUp(450, 730)},
         {0, 0, 0, 0}},
        {"slid off the control and back before letting go",
         {mouseDown(300, 480), mouseMove(450, 730), mouseMove(300, 480), mouseUp(300, 480)},
         {1, 0, 0, 0}},
        {"the right button",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 300, 480, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 300, 480, SDL_BUTTON_RIGHT)},
         {0, 0, 0, 0}},
        {"the picture's left edge", {mouseDown(40, 480), mouseUp(40, 480)}, {0, 0, 0, 1}},
        {"the bar left of the edge, by mouse and by finger",
         {mouseDown(10, 480), mouseUp(10, 480), finger(SDL_FINGERDOWN, 10, 480),
          finger(SDL_FINGERUP, 10, 480)},
         {0, 0, 0, 0}},
        {"the window lost the focus during the press",
         {finger(SDL_FINGERDOWN, 300, 480), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          finger(SDL_FINGERUP, 300, 480)},
         {0, 0, 0, 0}},
        {"two fingers at once, each on its own target",
         {finger(SDL_FINGERDOWN, 300, 480, 1), finger(SDL_FINGERDOWN, 450, 730, 2),
          finger(SDL_FINGERUP, 300, 480, 1), finger(SDL_FINGERUP, 450, 730, 2)},
         {1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        // The scene is not loaded again between cases, so the counters keep growing and only the
        // difference belongs to this case.
        const Counts before = counts();
        // The whole case goes into the queue before a frame runs, so a press and its release can
        // arrive in one frame and must still make a tap.
        for (const SDL_Event& e : c.events)
            push(e);
        // Frames to spare, so that a tap made late or made twice is counted in its own case and
        // not in the next.
        frames(3);
        const Counts after = counts();
        const Counts made{after.presses - before.presses, after.ball - before.ball, after.lone - before.lone,
                          after.edge - before.edge};
        EXPECT_EQ(made, c.expected) << c.what;
    }
}

TEST_F(SdlInputTest, TheHeldControlIsTheOnePressedWhileThePointerIsOnIt) {
    auto& input = devices->input();
    push(mouseDown(300, 480));
    frame();
    EXPECT_EQ(input.heldControl(), press());
    // The left button stays down in this move, so it drags the press off the control without
    // ending it.
    push(mouseMove(450, 730));
    frame();
    EXPECT_EQ(input.heldControl(), nullptr) << "slid off";
    // 20 pixels right of and below the centre: another point of the control than the one pressed,
    // but still inside it.
    push(mouseMove(310, 490));
    frame();
    EXPECT_EQ(input.heldControl(), press()) << "back on it";
    push(mouseUp(310, 490));
    frame();
    EXPECT_EQ(input.heldControl(), nullptr);

    // A press that began on a collider holds no control, even over one.
    push(finger(SDL_FINGERDOWN, 450, 730));
    // Both events are handled in one frame, and the finger ends up over the control without having
    // been pressed there.
    push(finger(SDL_FINGERMOTION, 300, 480));
    frame();
    EXPECT_EQ(input.heldControl(), nullptr);
}

TEST_F(SdlInputTest, EscapeAndAndroidsBackKeyAreTheBackKeyForOneFrame) {
    auto& input = devices->input();
    struct Case {
        const char* what;
        SDL_Event event;
        bool back;
        std::vector<SDL_Keycode> keys;
    };
    // The keys column is what the game should see as ordinary keys. Escape and the back key are
    // reported as the back key alone, and a repeat as neither.
    const Case cases[] = {
        {"escape", key(SDLK_ESCAPE), true, {}},
        {"Android's back key", key(SDLK_AC_BACK), true, {}},
        {"escape held down, repeating", key(SDLK_ESCAPE, true), false, {}},
        {"a shortcut key", key(SDLK_q), false, {SDLK_q}},
        {"a shortcut key repeating", key(SDLK_q, true), false, {}},
    };
    for (const Case& c : cases) {
        push(c.event);
        frame();
        EXPECT_EQ(input.backKeyDown(), c.back) << c.what;
        EXPECT_EQ(input.keysDown(), c.keys) << c.what;
        // No release is pushed. The key is forgotten because a new frame began, not because it was
        // let go.
        frame();
        EXPECT_FALSE(input.backKeyDown()) << c.what << ": only in the frame it went down";
        EXPECT_TRUE(input.keysDown().empty()) << c.what;
    }
}

TEST_F(SdlInputTest, F11TogglesTheDesktopsFullScreen) {
    auto& window = devices->window();
    // The two checks below tell a toggle only if the window starts out of full screen.
    ASSERT_FALSE(window.fullscreen());
    push(key(SDLK_F11));
    frame();
    EXPECT_TRUE(window.fullscreen());
    EXPECT_TRUE(devices->input().keysDown().empty()) << "the window's key, not the game's";
    push(key(SDLK_F11));
    frame();
    EXPECT_FALSE(window.fullscreen());
}

TEST_F(SdlInputTest, AWindowShrunkBelowThePhonesSizeGrowsBackToIt) {
    struct Case {
        int w, h, keptW, keptH;
    };
    // Each side is held to its own minimum, 360 across and 640 down, without keeping the shape:
    // 500 x 300 becomes 500 x 640, not a scaled-up window.
    const Case cases[] = {
        {200, 200, 360, 640}, // far too small both ways
        {500, 300, 500, 640}, // wide enough, too low
        {300, 900, 360, 900}, // high enough, too narrow
        {400, 700, 400, 700}, // larger than the smallest: kept
    };
    for (const Case& c : cases) {
        // The window is really resized, and the event pushed below carries the same numbers, so
        // the window and the event agree.
        SDL_SetWindowSize(devices->window().window(), c.w, c.h);
        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        resized.window.data1 = c.w;
        resized.window.data2 = c.h;
        push(resized);
        frame();
        int w = 0, h = 0;
        // Asks SDL for the window's real size, since the event only holds the size that was asked
        // for.
        SDL_GetWindowSize(devices->window().window(), &w, &h);
        EXPECT_EQ(w, c.keptW) << c.w << " x " << c.h;
        EXPECT_EQ(h, c.keptH) << c.w << " x " << c.h;
    }
}

TEST(SdlWindowSize, TheFirstWindowIsPortraitAndFitsTheDesktop) {
    struct Case {
        int usableW, usableH;
        float w, h;
    };
    // For 1920 x 1040: 0.85 of 1040 is 884 high, and 9/16 of that is 497 wide. For 400 x 1000 the
    // height of 850 would need 478 across, more than there is, so the width becomes 0.95 of 400,
    // which is 380, and the height 380 times 16/9, about 676. For 300 x 500 the result falls below
    // 360 x 640 and is raised to it.
    const Case cases[] = {
        {1920, 1040, 497, 884},                        // 0.85 of the height, 9:16
        {1280, 1024, 490, 870}, {400, 1000, 380, 676}, // a narrow desktop: narrowed to fit
        {0, 0, 540, 960},                              // nothing known: half the logical picture
        {300, 500, 360, 640}, // a desktop smaller than the smallest usable window: that one
    };
    for (const Case& c : cases) {
        // Works from the numbers alone, so this test needs neither a window nor the fixture.
        const engine::Vec2 size = platform::SdlWindow::firstSize(c.usableW, c.usableH);
        // Within one unit, because the table holds rounded values such as 497 for 497.25.
        EXPECT_NEAR(size.x, c.w, 1) << c.usableW << " x " << c.usableH;
        EXPECT_NEAR(size.y, c.h, 1) << c.usableW << " x " << c.usableH;
    }
}

} // namespace
