// The frame's draw list: what is drawn, in which order, and where each item's corners land; the
// live particles between the world and the interface, and the look of controls.

#include "engine/DrawList.h"
#include "engine/ControlLook.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/ParticleItems.h"
#include "engine/Pointer.h"
#include "engine/components/Button.h"
#include "engine/components/ParticleSystem.h"
#include "engine/components/SortingLayer.h"
#include "engine/components/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using engine::DrawItem;
using engine::DrawList;
using engine::Vec2;

namespace {

// Each test loads a small JSON scene into one engine and compares the list built from it with
// expected names, order and corners. No step runs on the way unless the test asks for one, so what
// is checked is the state the scene load left.
class DrawListTest : public ::testing::Test {
protected:
    // The blank sprites come out one world unit high: 100 pixels at the default 100 pixels per
    // unit, or 50 pixels at 50 for "dense". "wide" is two units across. "corner" is the one whose
    // pivot is not its middle but its (0, 0) corner.
    void SetUp() override {
        assets.addBlankSprite("square", 100, 100);
        assets.addBlankSprite("wide", 200, 100);
        assets.addBlankSprite("dense", 50, 50, 50);
        assets.addSprite("corner", engine::Sprite::create(std::make_shared<engine::Texture>(100, 100),
                                                          {0, 0, 100, 100}, {0, 0}, 100));
        engine.setAssets(&assets);
    }
    // Both calls answer with an error text, empty on success. A test may load several times: the
    // name "T" is used again, and the newest text is the scene that runs. A failed ASSERT here
    // leaves only this helper, so the calling test goes on after it.
    void load(const std::string& json) {
        ASSERT_EQ(engine.addScene("T", json), "");
        ASSERT_EQ(engine.loadSceneNow("T"), "");
    }
    std::vector<std::string> drawn() {
        std::vector<std::string> out;
        // The list is held in a local because the loop walks items inside it; a temporary could be
        // gone before the first name is read.
        const DrawList list = DrawList::build(engine);
        for (const DrawItem& item : list.items())
            out.push_back(item.object->name());
        return out;
    }
    // Builds the list anew into the frame member and returns a pointer into it, so the pointer
    // lasts only until the next call of item(). Finish with one item before asking for another. It
    // is null when nothing of that name is drawn, and the first match wins when several items
    // share a name.
    const DrawItem* item(const std::string& name) {
        frame = DrawList::build(engine);
        for (const DrawItem& i : frame.items())
            if (i.object->name() == name) return &i;
        return nullptr;
    }

    // Declared before the engine, so it is destroyed after it: the engine is given only a pointer
    // to these assets.
    engine::MemoryAssetSource assets;
    engine::Engine engine;
    DrawList frame;
};

// Corners are compared by index, so their order matters as well as their place: bottom-left,
// bottom-right, top-right, top-left as the item stands before it is turned. The expected vector
// must hold at least four points, since it is indexed without a check.
void expectCorners(const engine::Quad& q, std::vector<Vec2> expected, const std::string& what) {
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(q.corners[k].x, expected[k].x, 1e-4f) << what << " corner " << k;
        EXPECT_NEAR(q.corners[k].y, expected[k].y, 1e-4f) << what << " corner " << k;
    }
}

TEST_F(DrawListTest, WorldSpritesBySortingOrderThenHierarchyThenCanvasesByOrderThenHierarchy) {
    // The scene lists its objects out of drawing order on purpose: the canvas that must come last
    // stands first, so a list that merely followed the hierarchy would fail.
    load(R"({"objects": [
      {"name": "Top", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas", "sortingOrder": 5}],
       "children": [{"name": "TopImage", "components": [{"type": "Image"}]}]},
      {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 2}]},
      {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "square"}],
       "children": [{"name": "D", "components": [{"type": "SpriteRenderer", "sprite": "square"}]}]},
      {"name": "C", "components": [{"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 2}]},
      {"name": "UI", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "Image", "size": [500, 500]}], "children": [
          {"name": "Button", "components": [{"type": "Image"}]},
          {"name": "Label", "components": [{"type": "Text", "text": "Level 1"}]}]},
        {"name": "WorldInCanvas", "components": [{"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 100}]}]},
      {"name": "Low", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas", "sortingOrder": -1}],
       "children": [{"name": "LowImage", "components": [{"type": "Image"}]}]}
    ]})");
    // World sprites first: B and its child D at order 0, A and C tied at 2 and so left in scene
    // order, then WorldInCanvas at 100, which counts as a world sprite although its parent is a
    // canvas. The canvases follow at -1, 0 and 5, each with its own items parent before child.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"B", "D", "A", "C", "WorldInCanvas", "LowImage", "Panel",
                                                 "Button", "Label", "TopImage"}));
}

// A card with a picture on it stays above a shape that passes behind it, whatever the orders: the
// nearest SortingLayer decides, a switched-off one counts for nothing, and the interface stays on top.
TEST_F(DrawListTest, SortingLayersDrawBeforeSortingOrders) {
    load(R"({"objects": [
      {"name": "Card", "components": [{"type": "SortingLayer", "layer": 1},
                                      {"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 0}],
       "children": [
         {"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 3}]},
         {"name": "Sticker", "components": [{"type": "SortingLayer", "layer": -1},
                                            {"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 50}]}]},
      {"name": "Shape", "components": [{"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 9000}],
       "children": [
         {"name": "Off", "components": [{"type": "SortingLayer", "layer": 5, "enabled": false},
                                        {"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 9001}]}]},
      {"name": "UI", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}],
       "children": [{"name": "Title", "components": [{"type": "Text", "text": "Level 1"}]}]}
    ]})");
    // Sticker's own layer -1 beats the 1 it would take from Card, so it comes first despite order
    // 50. Shape and Off are both in layer 0, Off because its layer of 5 is disabled, and go by
    // 9000 and 9001. Card and Picture share layer 1 and go by 0 and 3. Title is on a canvas, so it
    // comes after them all.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Sticker", "Shape", "Off", "Card", "Picture", "Title"}));
    const DrawItem* picture = item("Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sortingLayer, 1);
    EXPECT_EQ(picture->sortingOrder, 3) << "the layer leaves the sprite's own order as it is";
}

// In each case the object under test is named X, so one count of that name decides it. A new case
// has to keep the name.
TEST_F(DrawListTest, OnlyRunningComponentsWithSomethingToDrawInViewAppear) {
    struct Case {
        const char* what;
        std::string objects;
        bool drawn;
    };
    // A template with two placeholders in capitals. The search is case-sensitive, so neither
    // "Canvas" nor "children" is taken for one of them.
    const std::string canvas =
        R"({"name": "UI", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"CANVAS}],
                                   "children": [CHILD]})";
    auto onCanvas = [&](const std::string& child, const std::string& canvasExtra = "") {
        std::string s = canvas;
        // The numbers 6 and 5 are the lengths of the two placeholder words and must change with
        // them. The extra text goes directly after the type value, so it has to bring its own
        // leading comma, as the switched-off canvas case does.
        s.replace(s.find("CANVAS"), 6, canvasExtra);
        s.replace(s.find("CHILD"), 5, child);
        return s;
    };
    // The two cases at the edge differ in what is left inside. The sprite at x 20 is wholly out.
    // The one at 5.8 has its centre past the view's half-width of 5.4, but it is two units wide,
    // so its left edge at 4.8 is still in view and it must be drawn.
    const Case cases[] = {
        {"a plain sprite", R"({"name": "X", "components": [{"type": "SpriteRenderer", "sprite": "square"}]})",
         true},
        {"an inactive object",
         R"({"name": "X", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "square"}]})",
         false},
        {"under an inactive parent",
         R"({"name": "P", "active": false, "children": [{"name": "X", "components": [{"type": "SpriteRenderer", "sprite": "square"}]}]})",
         false},
        {"a switched-off renderer",
         R"({"name": "X", "components": [{"type": "SpriteRenderer", "enabled": false, "sprite": "square"}]})",
         false},
        {"a renderer without a sprite", R"({"name": "X", "components": [{"type": "SpriteRenderer"}]})",
         false},
        {"a sprite outside the view",
         R"({"name": "X", "position": [20, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "square"}]})",
         false},
        {"a sprite reaching into the view",
         R"({"name": "X", "position": [5.8, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "wide"}]})",
         true},
        {"an image on a canvas",
         onCanvas(R"({"name": "X", "components": [{"type": "Image", "sprite": "square"}]})"), true},
        {"an image with no picture: a plain rectangle",
         onCanvas(R"({"name": "X", "components": [{"type": "Image"}]})"), true},
        {"an image of no size",
         onCanvas(R"({"name": "X", "components": [{"type": "Image", "size": [0, 100]}]})"), false},
        {"an image outside every canvas", R"({"name": "X", "components": [{"type": "Image"}]})", false},
        {"an image on a switched-off canvas",
         onCanvas(R"({"name": "X", "components": [{"type": "Image"}]})", R"(, "enabled": false)"), false},
        {"a text", onCanvas(R"({"name": "X", "components": [{"type": "Text", "text": "9"}]})"), true},
        {"an empty text", onCanvas(R"({"name": "X", "components": [{"type": "Text", "text": ""}]})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(R"({"objects": [)" + c.objects + "]}");
        const auto names = drawn();
        // An exact count, so an item that is listed twice fails as much as one that is missing.
        EXPECT_EQ(std::count(names.begin(), names.end(), "X"), c.drawn ? 1 : 0) << c.what;
    }
}

TEST_F(DrawListTest, SpriteCornersFollowPivotPixelsPerUnitScaleRotationAndParents) {
    load(R"({"objects": [
      {"name": "Scaled", "position": [1, 2, 0], "scale": [2, 1, 1], "components": [{"type": "SpriteRenderer", "sprite": "square"}]},
      {"name": "Turned", "rotation": 90, "components": [{"type": "SpriteRenderer", "sprite": "wide"}]},
      {"name": "Dense", "position": [-3, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "dense"}]},
      {"name": "Parent", "position": [2, -2, 0], "scale": [0.5, 0.5, 1], "children": [
        {"name": "Pivoted", "position": [2, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "corner"}]}]}
    ]})");
    // The unit square is doubled in width only: half-sizes 1 and 0.5 about (1, 2) give x from 0 to
    // 2 and y from 1.5 to 2.5.
    expectCorners(item("Scaled")->quad, {{0, 1.5f}, {2, 1.5f}, {2, 2.5f}, {0, 2.5f}}, "scaled");
    // A quarter turn anticlockwise takes (x, y) to (-y, x), so the first corner (-1, -0.5) lands
    // at (0.5, -1). The corners keep their numbers through the turn rather than being sorted
    // again.
    expectCorners(item("Turned")->quad, {{0.5f, -1}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, -1}}, "turned a quarter");
    expectCorners(item("Dense")->quad, {{-3.5f, -0.5f}, {-2.5f, -0.5f}, {-2.5f, 0.5f}, {-3.5f, 0.5f}},
                  "50 pixels per unit");
    // Pivot at the bottom-left corner: the sprite grows up and right from the object.
    expectCorners(item("Pivoted")->quad, {{3, -2}, {3.5f, -2}, {3.5f, -1.5f}, {3, -1.5f}},
                  "pivot and parent");
    // The turned sprite is one unit wide and two high, so 0.9 is inside upwards and outside
    // sideways. A test against the unturned shape would give the opposite answers.
    EXPECT_TRUE(item("Turned")->quad.contains({0, 0.9f}));
    EXPECT_FALSE(item("Turned")->quad.contains({0.9f, 0}));
}

TEST_F(DrawListTest, CanvasChildrenArePlacedInLogicalPixelsFromTheScreenCentre) {
    load(
        R"({"objects": [{"name": "UI", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
      {"name": "Box", "position": [200, -300, 0], "components": [{"type": "Image", "size": [300, 100], "color": [1, 0, 0, 0.5]}]},
      {"name": "Fitted", "components": [{"type": "Image", "sprite": "wide", "size": [100, 100], "preserveAspect": true}]},
      {"name": "Tall", "components": [{"type": "Image", "sprite": "wide", "size": [400, 100], "preserveAspect": true}]},
      {"name": "Label", "position": [0, 900, 0], "components": [{"type": "Text", "text": "Level 3", "fontSize": 40, "size": [400, 60]}]}
    ]}]})");
    const DrawItem* box = item("Box");
    ASSERT_TRUE(box);
    // The canvas scale of 0.01 makes 100 logical pixels one world unit: the centre (200, -300)
    // becomes (2, -3), and 300 by 100 pixels become half-sizes of 1.5 and 0.5.
    expectCorners(box->quad, {{0.5f, -3.5f}, {3.5f, -3.5f}, {3.5f, -2.5f}, {0.5f, -2.5f}}, "box");
    EXPECT_EQ(box->tint, (engine::Color{1, 0, 0, 0.5f}));
    // No sprite is named in the scene, and the item says so with null: it is a plain rectangle in
    // its tint.
    EXPECT_EQ(box->sprite, nullptr);
    EXPECT_TRUE(box->onCanvas);

    // The picture keeps its 2:1 shape inside the square box; a finger still hits the whole box.
    const DrawItem* fitted = item("Fitted");
    // Width is the limit here: a 2:1 picture in a box one unit wide is half a unit high, centred
    // in it. The quad is what is drawn and the area is the whole box, so the two must not be
    // swapped.
    expectCorners(fitted->quad, {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}},
                  "fitted picture");
    expectCorners(fitted->area, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, "fitted box");
    // Here height is the limit: the box is 4 by 1 units, so the picture takes 2 by 1 and leaves a
    // unit free on either side.
    expectCorners(item("Tall")->quad, {{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}},
                  "box wider than the picture");

    const DrawItem* label = item("Label");
    EXPECT_EQ(label->text, "Level 3");
    // The font size goes through the canvas scale like any other length: 40 * 0.01 = 0.4 world
    // units.
    EXPECT_NEAR(label->textHeight, 0.4f, 1e-5f);
    EXPECT_NEAR(label->quad.centre().x, 0, 1e-5f);
    EXPECT_NEAR(label->quad.centre().y, 9, 1e-5f);
}

TEST_F(DrawListTest, TheCameraDecidesTheViewAndWhatIsInIt) {
    load(R"({"objects": [
      {"name": "Camera", "position": [10, 0, -10], "components": [{"type": "Camera", "orthographicSize": 4.8, "backgroundColor": "#336699"}]},
      {"name": "Home", "components": [{"type": "SpriteRenderer", "sprite": "square"}]},
      {"name": "Away", "position": [10, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "square"}]}
    ]})");
    const DrawList list = DrawList::build(engine);
    // The centre is the camera's x and y; its z of -10 plays no part.
    EXPECT_EQ(list.view().centre, (Vec2{10, 0}));
    EXPECT_FLOAT_EQ(list.view().orthographicSize, 4.8f);
    EXPECT_NEAR(list.view().background.r, 0x33 / 255.0f, 1e-6f);
    EXPECT_NEAR(list.view().background.b, 0x99 / 255.0f, 1e-6f);
    // The orthographic size is half the view's height, so the height is 2 * 4.8 = 9.6. The screen
    // is 9 wide to 16 high, which makes the half-width 4.8 * 9 / 16 = 2.7 and the left edge 7.3.
    // Home reaches only to x 0.5 and is left out, although it would be in view without this
    // camera.
    EXPECT_NEAR(list.view().world.x, 10 - 2.7f, 1e-4f);
    EXPECT_NEAR(list.view().world.h, 9.6f, 1e-4f);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Away"}));
}

// Each drawn item as "name" for a sprite or an interface item and "name*" for a particle.
std::vector<std::string> kindsOf(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawItem& i : list.items())
        out.push_back(i.object->name() + (i.kind == DrawItem::Kind::Particle ? "*" : ""));
    return out;
}

TEST_F(DrawListTest, LiveParticlesComeAfterTheSpritesOfTheirLayerAndBeforeTheInterface) {
    // Three particles that stay where they are emitted, at (1, 2), for ten seconds.
    const std::string effect =
        R"({"name": "Effect", "position": [1, 2, 0], "components": [{"type": "ParticleSystem",
        "burstCount": 3, "emissionRate": 0, "speed": 0, "startSize": 0.3, "lifetime": 10, "startColor": [1, 0.5, 0, 1]}]})";
    const std::string low =
        R"({"name": "Low", "components": [{"type": "SpriteRenderer", "sprite": "square"}]})";
    const std::string high =
        R"({"name": "High", "components": [{"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 50}]})";
    // The canvas has a negative order to show that particles come before the interface whatever
    // its order, not because the canvas happens to be sorted high.
    const std::string canvas =
        R"({"name": "UI", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas", "sortingOrder": -5}],
        "children": [{"name": "Box", "components": [{"type": "Image", "size": [100, 100]}]}]})";
    // When the flag is set, the case's assets hold the particle picture, so the particles are
    // checked both with a picture and without.
    struct Case {
        const char* what;
        std::string objects;
        bool dotInAssets;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"sprites, the effect listed first, and a canvas under them by order",
         effect + "," + high + "," + low + "," + canvas,
         true,
         {"Low", "High", "Effect*", "Effect*", "Effect*", "Box"}},
        {"no interface: the particles last",
         low + "," + effect,
         false,
         {"Low", "Effect*", "Effect*", "Effect*"}},
        {"no world sprites: the particles first",
         canvas + "," + effect,
         true,
         {"Effect*", "Effect*", "Effect*", "Box"}},
        {"a card in a higher layer: the particles of layer 0 under it",
         R"({"name": "Card", "components": [{"type": "SortingLayer", "layer": 1},
             {"type": "SpriteRenderer", "sprite": "square"}]},)" +
             low + "," + effect + "," + canvas,
         true,
         {"Low", "Effect*", "Effect*", "Effect*", "Card", "Box"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh source for each case, so the particle picture of one case cannot be found in the
        // next. It must outlive the stepping and building below, which use it through the engine's
        // pointer.
        engine::MemoryAssetSource own;
        own.addBlankSprite("square", 100, 100);
        // Null when the case has no picture. The same variable is then the expected sprite of each
        // particle, so one comparison covers both kinds of case.
        const auto dot =
            c.dotInAssets ? own.addBlankSprite(engine::ParticleItems::dotSprite, 64, 64) : nullptr;
        engine.setAssets(&own);
        load(R"({"objects": [)" + c.objects + "]}");
        engine.step();
        engine.step(); // the burst comes out on the first frame after Play
        const DrawList list = DrawList::build(engine);
        EXPECT_EQ(kindsOf(list), c.expected);
        auto* system = engine.find("Effect")->GetComponent<engine::ParticleSystem>();
        // The order was checked by name above; this pass looks at the particles alone. Speed 0
        // keeps them at the emitter, so all three share one square: 0.15 either way from (1, 2).
        for (const DrawItem& i : list.items()) {
            if (i.kind != DrawItem::Kind::Particle) continue;
            EXPECT_EQ(i.source, system);
            EXPECT_FALSE(i.onCanvas);
            EXPECT_EQ(i.sprite, dot) << "the particle picture from the assets, else a plain square";
            EXPECT_EQ(i.tint, (engine::Color{1, 0.5f, 0, 1})) << "young particles show their start colour";
            expectCorners(i.quad, {{0.85f, 1.85f}, {1.15f, 1.85f}, {1.15f, 2.15f}, {0.85f, 2.15f}},
                          "a 0.3 square about the effect");
        }
        // The touch list holds the same items less the three of the burst, hence the fixed 3,
        // which has to follow burstCount.
        EXPECT_EQ(kindsOf(DrawList::buildForTouch(engine)).size(), c.expected.size() - 3)
            << "a finger hits no particle";
        // The case's own source dies at the end of this pass of the loop, so the engine is pointed
        // back at the fixture's before that.
        engine.setAssets(&assets);
    }
}

// A canvas of controls: "Off" is not interactable, "On" and "Plain" are as they are; each control
// carries an icon and a label, which are part of it.
const char* const controls = R"({"objects": [
  {"name": "World", "components": [{"type": "SpriteRenderer", "sprite": "square", "color": [0.2, 0.4, 0.6, 1]}]},
  {"name": "UI", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
    {"name": "Off", "position": [-200, 0, 0], "components": [{"type": "Image", "size": [200, 200], "color": [0.8, 0.6, 0.4, 1]},
      {"type": "Button", "interactable": false}], "children": [
      {"name": "OffIcon", "position": [50, 50, 0], "components": [{"type": "Image", "size": [40, 40], "color": [1, 0, 0, 0.5]}]},
      {"name": "OffLabel", "components": [{"type": "Text", "text": "Skip", "fontSize": 40, "size": [200, 60], "color": [0, 1, 1, 1]}]}]},
    {"name": "On", "position": [200, 0, 0], "components": [{"type": "Image", "size": [200, 200], "color": [0.8, 0.6, 0.4, 1]},
      {"type": "Button"}], "children": [
      {"name": "OnIcon", "position": [50, 50, 0], "components": [{"type": "Image", "size": [40, 40], "color": [1, 0, 0, 0.5]}]},
      {"name": "OnLabel", "components": [{"type": "Text", "text": "Play", "fontSize": 40, "size": [200, 60], "color": [0, 1, 1, 1]}]}]},
    {"name": "Plain", "position": [0, 500, 0], "components": [{"type": "Image", "size": [100, 100], "color": [0.5, 0.5, 0.5, 1]}]}]}
]})";

// The item of the named object in the list.
const DrawItem& itemOf(const DrawList& list, const std::string& name) {
    // The reference points into the list passed in, so that list must be a named one, or live to
    // the end of the full expression, while the item is used. If the name is missing, the test is
    // marked failed and an empty static item is returned, so the caller can still read its fields.
    for (const DrawItem& i : list.items())
        if (i.object->name() == name) return i;
    ADD_FAILURE() << name << " is not drawn";
    static const DrawItem none;
    return none;
}

// Pairs an object's name with the look its item should have; the tint, corners and text height
// that go with it are worked out in expectLooks.
struct LookCase {
    const char* name;
    DrawItem::Look look;
};

// Compares two lists of the same scene, the drawn one and the one for touch. The second carries
// items without any look applied, so it serves as the base from which the expected values are
// worked out. pressedAbout is the world centre of the held control and matters only to cases that
// look pressed.
void expectLooks(const DrawList& shown, const DrawList& laidOut, const std::vector<LookCase>& cases,
                 const Vec2 pressedAbout) {
    using engine::ControlLook;
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawItem& item = itemOf(shown, c.name);
        const DrawItem& plain = itemOf(laidOut, c.name);
        EXPECT_EQ(item.look, c.look);
        engine::Color tint = plain.tint;
        float scale = 1;
        if (c.look == DrawItem::Look::NotInteractable) {
            // A disabled control is both darkened and made more see-through, by separate factors.
            // A pressed one is darkened only and keeps its alpha, and it alone changes size.
            tint = {tint.r * ControlLook::disabledShade, tint.g * ControlLook::disabledShade,
                    tint.b * ControlLook::disabledShade, tint.a * ControlLook::disabledAlpha};
        } else if (c.look == DrawItem::Look::Pressed) {
            tint = {tint.r * ControlLook::pressedShade, tint.g * ControlLook::pressedShade,
                    tint.b * ControlLook::pressedShade, tint.a};
            scale = ControlLook::pressedScale;
        }
        EXPECT_NEAR(item.tint.r, tint.r, 1e-6f);
        EXPECT_NEAR(item.tint.g, tint.g, 1e-6f);
        EXPECT_NEAR(item.tint.b, tint.b, 1e-6f);
        EXPECT_NEAR(item.tint.a, tint.a, 1e-6f);
        // A pressed control shrinks about its own box's centre, icon and label with it.
        std::vector<Vec2> corners;
        // Each corner moves along its line to the control's centre, not to its own item's centre.
        // With "On" at (2, 0), its icon's corner at (2.3, 0.3) goes to (2 + 0.3 * scale, 0.3 *
        // scale), so the icon also draws nearer to the middle. Unscaled corners are taken as they
        // are, so pressedAbout has no say in them.
        for (const Vec2& k : plain.quad.corners)
            corners.push_back(scale == 1 ? k : pressedAbout + (k - pressedAbout) * scale);
        expectCorners(item.quad, corners, "drawn");
        // The size of the letters is kept apart from the quad, so it has to shrink by the same
        // factor or a label would outgrow its control.
        EXPECT_NEAR(item.textHeight, plain.textHeight * scale, 1e-6f);
    }
}

TEST_F(DrawListTest, ControlThatIsNotInteractableIsGreyedIconAndLabelWithIt) {
    load(controls);
    const DrawList shown = DrawList::build(engine), laidOut = DrawList::buildForTouch(engine);
    // Guards the base of the comparison below: if the touch list were greyed too, the expected
    // values would be shaded twice.
    EXPECT_EQ(itemOf(laidOut, "Off").tint, (engine::Color{0.8f, 0.6f, 0.4f, 1}))
        << "the laid-out items are as set";
    using L = DrawItem::Look;
    // The grey passes from "Off" down to its icon and label and stops there: its sibling control,
    // the picture that is no control and the world sprite keep their own colours. Nothing is
    // pressed, so the centre at the end is unused.
    expectLooks(shown, laidOut,
                {{"Off", L::NotInteractable},
                 {"OffIcon", L::NotInteractable},
                 {"OffLabel", L::NotInteractable},
                 {"On", L::AsIs},
                 {"OnIcon", L::AsIs},
                 {"OnLabel", L::AsIs},
                 {"Plain", L::AsIs},
                 {"World", L::AsIs}},
                {});
}

TEST_F(DrawListTest, ControlHeldThroughTheEnginesPointerLooksPressedUntilLetGo) {
    load(controls);
    // "On" is at canvas (200, 0): logical pixel (740, 960), world (2, 0); its box reaches 100 pixels each
    // way.
    const engine::PointerHit hit = engine.pointer().holdAt({740, 960});
    auto* on = engine.find("UI/On")->GetComponent<engine::Button>();
    ASSERT_EQ(hit.button, on);
    ASSERT_EQ(engine.pointer().held(), on);
    using L = DrawItem::Look;
    expectLooks(DrawList::build(engine), DrawList::buildForTouch(engine),
                {{"On", L::Pressed},
                 {"OnIcon", L::Pressed},
                 {"OnLabel", L::Pressed},
                 {"Off", L::NotInteractable},
                 {"OffIcon", L::NotInteractable},
                 {"Plain", L::AsIs},
                 {"World", L::AsIs}},
                {2, 0});
    // The box runs to pixel 840, so 838 is just inside the laid-out edge. Hits are judged by the
    // unshrunk box; otherwise a finger near the rim could lose the control by pressing it.
    EXPECT_EQ(engine::Pointer::hitAt(engine, {740 + 98, 960}).button, on)
        << "the finger still hits the whole box";

    engine.pointer().letGo();
    expectLooks(DrawList::build(engine), DrawList::buildForTouch(engine),
                {{"On", L::AsIs}, {"OnIcon", L::AsIs}}, {});

    // The expected look belongs to the held control's own item; when nothing is held it only says
    // that "On" must be as it is.
    struct HoldCase {
        const char* what;
        Vec2 at;
        const char* held; // null: nothing is held
        L look;           // of the held control's box
    };
    // Logical pixels count from the top, so canvas (x, y) is at (540 + x, 960 - y). "Plain" at (0,
    // 500) is under (540, 460), "Off" at (-200, 0) under (340, 960), and the icon of "On" at (250,
    // 50) under (790, 910). The last case expects the button above the icon, not the icon itself.
    const HoldCase holds[] = {
        {"on nothing", {540, 1700}, nullptr, L::AsIs},
        {"on a picture of no control", {540, 460}, nullptr, L::AsIs},
        {"on a control that cannot be pressed", {340, 960}, "UI/Off", L::NotInteractable},
        {"on the icon of a control", {790, 910}, "UI/On", L::Pressed},
    };
    for (const HoldCase& c : holds) {
        SCOPED_TRACE(c.what);
        // The cases run without letting go in between, so each hold has to replace the one before,
        // as "On" does after "Off". The last case must leave "On" held for the check after the
        // loop.
        engine.pointer().holdAt(c.at);
        engine::Button* expected = c.held ? engine.find(c.held)->GetComponent<engine::Button>() : nullptr;
        EXPECT_EQ(engine.pointer().held(), expected);
        const DrawList shown = DrawList::build(engine);
        if (c.held) {
            EXPECT_EQ(itemOf(shown, engine.find(c.held)->name()).look, c.look);
        }
        // "On" may look pressed only while it is the held one; holding "Off" or nothing must leave
        // it alone.
        EXPECT_EQ(itemOf(shown, "On").look, c.look == L::Pressed ? L::Pressed : L::AsIs);
    }

    // No step runs between the two lines, so the pointer must drop the control as soon as it is
    // marked for destruction, not when a later frame removes it.
    engine.Destroy(engine.find("UI/On"));
    EXPECT_EQ(engine.pointer().held(), nullptr) << "a control on its way out is held no more";
}

// What an object's components hold for drawing is looked up once and kept on it: a component
// that comes later is drawn from the next frame on, and a sorting layer that comes later sorts.
TEST_F(DrawListTest, AComponentThatComesLaterIsDrawnFromTheNextFrame) {
    load(R"({"objects": [
      {"name": "Board", "components": [{"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 2}]},
      {"name": "Late"},
      {"name": "Holder", "children": [{"name": "Deep"}]}
    ]})");
    // This first build matters beyond its result: it looks up what the still empty objects hold,
    // so the additions below test that a kept answer is renewed.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Board"}));

    auto* late = engine.find("Late")->AddComponent<engine::SpriteRenderer>();
    late->sprite = assets.sprite("square");
    late->sortingOrder = 1;
    auto* deep = engine.find("Holder/Deep")->AddComponent<engine::SpriteRenderer>();
    deep->sprite = assets.sprite("square");
    deep->sortingOrder = 3;
    // Sorted by orders 1, 2 and 3, with no step since the components were added: the next build
    // alone must pick them up.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Late", "Board", "Deep"}));

    // The layer goes on the parent, while the sprite is on its child, so what was kept for Deep
    // has to be renewed by a change above it. Deep then comes first in layer -1, although its
    // order of 3 is the highest.
    engine.find("Holder")->AddComponent<engine::SortingLayer>()->layer = -1;
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Deep", "Late", "Board"}));
}

} // namespace
