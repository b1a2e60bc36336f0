// The fade-in: the scene's colour for half a second after each enable, then transparent white to
// opaque white over `duration`, its button held unpressable until the last frame of the fade.

#include "support/ShellFixture.h"

#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/SpriteRenderer.h"
#include "shell/AppearSlowly.h"

namespace {

using shelltest::ShellFixture;

// The fading object starts hidden, so each test enables it at a time of its choosing; its
// scene colour is a red tint, which the fade replaces.
const char* const fadeScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "active": false, "components": [
      {"type": "Image", "size": [200, 200], "color": [1, 0, 0, 1]},
      {"type": "Button"},
      {"type": "AppearSlowly", "hasBttn": true, "isUiImage": true}]},
    {"name": "Plain", "active": false, "components": [
      {"type": "Image", "size": [200, 200], "color": [1, 0, 0, 1]},
      {"type": "Button", "interactable": false},
      {"type": "AppearSlowly", "hasBttn": false, "isUiImage": true}]},
    {"name": "PlainPressable", "active": false, "components": [
      {"type": "Image", "size": [200, 200]},
      {"type": "Button"},
      {"type": "AppearSlowly", "isUiImage": true}]}
  ]},
  {"name": "Sprite", "active": false, "components": [
    {"type": "SpriteRenderer", "color": [0, 0, 1, 1]},
    {"type": "AppearSlowly", "isUiImage": false}]}
]})";

// The scene is loaded in the constructor, so each test begins with it in place and its fading
// objects still hidden.
class FadeIn : public ShellFixture {
protected:
    FadeIn() {
        addScene("Fade", fadeScene);
        load("Fade");
        frame();
    }
    // Shows the object and starts the clock at its enable.
    void enable(const char* path) {
        // The mark is set straight after the enable, so the seconds given to runUntil and read
        // from sinceMark count from it. A second enable in the same test moves the mark and starts
        // the count again at zero.
        object(path).SetActive(true);
        markTime();
    }
    // Both lookups are dereferenced unchecked, so the path must name an object with that
    // component; Sprite has neither an Image nor a Button.
    engine::Color imageColour(const char* path) { return object(path).GetComponent<engine::Image>()->color; }
    bool pressable(const char* path) { return object(path).GetComponent<engine::Button>()->interactable; }
};

TEST_F(FadeIn, FollowsTheTimelineAfterTheEnable) {
    enable("Canvas/Play");
    // No frame has run since the enable, so the button has to be held by the enable itself.
    EXPECT_FALSE(pressable("Canvas/Play")) << "held from the enable on";

    struct Point {
        double seconds;
        float alpha; // expected, within tolerance
        float tolerance;
        bool pressable;
    };
    // 0.5 s of the scene's colour, then the fade over 1.0 s; the frame that passes the end
    // applies full opacity and lets the button go.
    const Point timeline[] = {
        {0.25, 1.0f, 0.0f, false}, // still the scene's red: checked separately below
        {1.0, 0.5f, 0.04f, false}, {1.25, 0.75f, 0.04f, false}, {1.45, 0.95f, 0.04f, false},
        {1.6, 1.0f, 0.0f, true},   {2.5, 1.0f, 0.0f, true},
    };
    // The points must stay in rising order, because all of them share one enable and one running
    // clock.
    for (const Point& p : timeline) {
        SCOPED_TRACE(testing::Message() << p.seconds << " s after the enable");
        runUntil(p.seconds);
        const engine::Color c = imageColour("Canvas/Play");
        // Before the fade the whole colour is compared, so the alpha and tolerance of the 0.25 row
        // are not read.
        if (p.seconds < 0.5) {
            EXPECT_EQ(c, (engine::Color{1, 0, 0, 1})) << "the colour is untouched before the fade";
        } else {
            EXPECT_EQ(c.r, 1.0f);
            EXPECT_EQ(c.g, 1.0f);
            EXPECT_EQ(c.b, 1.0f);
            // Alpha is the time since the fade began divided by its length: at 1.25 s that is
            // (1.25 - 0.5) / 1.0 = 0.75. The tolerance is there because the clock moves in whole
            // frames; from 1.6 s on it is 0, as the finished fade must be exactly opaque.
            EXPECT_NEAR(c.a, p.alpha, p.tolerance);
        }
        EXPECT_EQ(pressable("Canvas/Play"), p.pressable);
    }
    auto* fade = object("Canvas/Play").GetComponent<AppearSlowly>();
    EXPECT_FALSE(fade->isLerping);
    EXPECT_EQ(fade->t, 0.0f);
}

TEST_F(FadeIn, TheFirstFrameOfTheFadeIsAlmostTransparentWhite) {
    enable("Canvas/Play");
    auto* fade = object("Canvas/Play").GetComponent<AppearSlowly>();
    // The loop follows isLerping instead of the clock, and checks before each step that the wait
    // leaves the scene's red alone.
    while (!fade->isLerping) {
        EXPECT_EQ(imageColour("Canvas/Play"), (engine::Color{1, 0, 0, 1}));
        frame();
    }
    EXPECT_NEAR(sinceMark(), 0.5, 1.5 * shelltest::frameTime)
        << "the fade starts half a second after the enable";
    // The colour is read one frame after isLerping went up. Alpha gains 0.05 in 50 ms at a
    // duration of 1.0 s, so the bounds below accept a fade that has just begun, but neither one
    // that has yet to move nor one that jumped ahead.
    frame();
    const engine::Color first = imageColour("Canvas/Play");
    EXPECT_EQ(first.r, 1.0f);
    EXPECT_EQ(first.g, 1.0f);
    EXPECT_EQ(first.b, 1.0f);
    EXPECT_GT(first.a, 0.0f);
    EXPECT_LT(first.a, 0.05f);
}

TEST_F(FadeIn, EachEnableHoldsTheButtonAgainAndFadesFromTransparentAgain) {
    enable("Canvas/Play");
    runUntil(2);
    ASSERT_TRUE(pressable("Canvas/Play"));

    // The same component is hidden and shown again, so whatever the first fade left in it is still
    // there when the second begins.
    object("Canvas/Play").SetActive(false);
    frame();
    enable("Canvas/Play");
    EXPECT_FALSE(pressable("Canvas/Play"));
    runUntil(0.4);
    EXPECT_EQ(imageColour("Canvas/Play"), engine::Color::white())
        << "opaque from the last fade until the next starts";
    runUntil(0.6);
    // At 0.6 s the fade is 0.1 s old and alpha should be near 0.1; a fade that carried on from the
    // opaque end of the last one would fail here.
    EXPECT_LT(imageColour("Canvas/Play").a, 0.15f);
    runUntil(1.6);
    EXPECT_TRUE(pressable("Canvas/Play"));
}

// One button starts locked and the other pressable, so both an unwanted release and an unwanted
// hold would show. PlainPressable leaves hasBttn out of its scene, which covers the default too.
TEST_F(FadeIn, WithoutHasBttnTheButtonIsNeverTouched) {
    for (const char* path : {"Canvas/Plain", "Canvas/PlainPressable"}) {
        SCOPED_TRACE(path);
        // Read before the enable, so that a change made by the enable itself is caught as well.
        const bool before = pressable(path);
        enable(path);
        auto* fade = object(path).GetComponent<AppearSlowly>();
        EXPECT_FALSE(fade->myBttn);
        // The times fall in the wait (0.1), in the fade (0.7 and 1.2) and after its end (1.6 and
        // 2.0).
        for (double s : {0.1, 0.7, 1.2, 1.6, 2.0}) {
            runUntil(s);
            EXPECT_EQ(pressable(path), before) << s << " s after the enable";
        }
        EXPECT_EQ(imageColour(path), engine::Color::white()) << "the fade itself still ran";
    }
}

TEST_F(FadeIn, ASpriteFadesThroughItsRendererWithTheSameTimeline) {
    enable("Sprite");
    auto* sprite = object("Sprite").GetComponent<engine::SpriteRenderer>();
    runUntil(0.25);
    EXPECT_EQ(sprite->color, (engine::Color{0, 0, 1, 1}));
    runUntil(1.0);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.04f);
    EXPECT_EQ(sprite->color.b, 1.0f);
    // Blue is 1 in the scene's tint and in white alike, so red is the channel that shows the tint
    // was replaced.
    EXPECT_EQ(sprite->color.r, 1.0f);
    runUntil(1.6);
    EXPECT_EQ(sprite->color, engine::Color::white());
}

TEST_F(FadeIn, ALongerDurationStretchesTheFade) {
    auto* fade = object("Canvas/Play").GetComponent<AppearSlowly>();
    // Set while the object is still hidden, so the fade has its new length before it starts. Half
    // opacity then falls at 0.5 + 2.0 / 2 = 1.5 s and the end at 2.5 s, which the checks at 2.45
    // and 2.6 s enclose.
    fade->duration = 2.0f;
    enable("Canvas/Play");
    runUntil(1.5);
    EXPECT_NEAR(imageColour("Canvas/Play").a, 0.5f, 0.04f);
    runUntil(2.45);
    EXPECT_FALSE(pressable("Canvas/Play"));
    runUntil(2.6);
    EXPECT_TRUE(pressable("Canvas/Play"));
}

} // namespace
