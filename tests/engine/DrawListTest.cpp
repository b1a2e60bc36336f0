// The frame's draw list: what is drawn, in which order, and where each item's corners land.

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using engine::DrawItem;
using engine::DrawList;
using engine::Vec2;

namespace {

class DrawListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        assets.addBlankSprite("square", 100, 100);
        assets.addBlankSprite("wide", 200, 100);
        assets.addBlankSprite("dense", 50, 50, 50);
        assets.addSprite("corner", engine::Sprite::create(std::make_shared<engine::Texture>(100, 100),
                                                          {0, 0, 100, 100}, {0, 0}, 100));
        engine.setAssets(&assets);
    }
    void load(const std::string& json) {
        ASSERT_EQ(engine.addScene("T", json), "");
        ASSERT_EQ(engine.loadSceneNow("T"), "");
    }
    std::vector<std::string> drawn() {
        std::vector<std::string> out;
        const DrawList list = DrawList::build(engine);
        for (const DrawItem& item : list.items()) out.push_back(item.object->name());
        return out;
    }
    const DrawItem* item(const std::string& name) {
        frame = DrawList::build(engine);
        for (const DrawItem& i : frame.items())
            if (i.object->name() == name) return &i;
        return nullptr;
    }

    engine::MemoryAssetSource assets;
    engine::Engine engine;
    DrawList frame;
};

void expectCorners(const engine::Quad& q, std::vector<Vec2> expected, const std::string& what) {
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(q.corners[k].x, expected[k].x, 1e-4f) << what << " corner " << k;
        EXPECT_NEAR(q.corners[k].y, expected[k].y, 1e-4f) << what << " corner " << k;
    }
}

TEST_F(DrawListTest, WorldSpritesBySortingOrderThenHierarchyThenCanvasesByOrderThenHierarchy) {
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
    EXPECT_EQ(drawn(), (std::vector<std::string>{"B", "D", "A", "C", "WorldInCanvas", "LowImage", "Panel", "Button",
                                                 "Label", "TopImage"}));
}

TEST_F(DrawListTest, OnlyRunningComponentsWithSomethingToDrawInViewAppear) {
    struct Case {
        const char* what;
        std::string objects;
        bool drawn;
    };
    const std::string canvas = R"({"name": "UI", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"CANVAS}],
                                   "children": [CHILD]})";
    auto onCanvas = [&](const std::string& child, const std::string& canvasExtra = "") {
        std::string s = canvas;
        s.replace(s.find("CANVAS"), 6, canvasExtra);
        s.replace(s.find("CHILD"), 5, child);
        return s;
    };
    const Case cases[] = {
        {"a plain sprite", R"({"name": "X", "components": [{"type": "SpriteRenderer", "sprite": "square"}]})", true},
        {"an inactive object", R"({"name": "X", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "square"}]})", false},
        {"under an inactive parent", R"({"name": "P", "active": false, "children": [{"name": "X", "components": [{"type": "SpriteRenderer", "sprite": "square"}]}]})", false},
        {"a switched-off renderer", R"({"name": "X", "components": [{"type": "SpriteRenderer", "enabled": false, "sprite": "square"}]})", false},
        {"a renderer without a sprite", R"({"name": "X", "components": [{"type": "SpriteRenderer"}]})", false},
        {"a sprite outside the view", R"({"name": "X", "position": [20, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "square"}]})", false},
        {"a sprite reaching into the view", R"({"name": "X", "position": [5.8, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "wide"}]})", true},
        {"an image on a canvas", onCanvas(R"({"name": "X", "components": [{"type": "Image", "sprite": "square"}]})"), true},
        {"an image with no picture: a plain rectangle", onCanvas(R"({"name": "X", "components": [{"type": "Image"}]})"), true},
        {"an image of no size", onCanvas(R"({"name": "X", "components": [{"type": "Image", "size": [0, 100]}]})"), false},
        {"an image outside every canvas", R"({"name": "X", "components": [{"type": "Image"}]})", false},
        {"an image on a switched-off canvas", onCanvas(R"({"name": "X", "components": [{"type": "Image"}]})", R"(, "enabled": false)"), false},
        {"a text", onCanvas(R"({"name": "X", "components": [{"type": "Text", "text": "9"}]})"), true},
        {"an empty text", onCanvas(R"({"name": "X", "components": [{"type": "Text", "text": ""}]})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(R"({"objects": [)" + c.objects + "]}");
        const auto names = drawn();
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
    expectCorners(item("Scaled")->quad, {{0, 1.5f}, {2, 1.5f}, {2, 2.5f}, {0, 2.5f}}, "scaled");
    expectCorners(item("Turned")->quad, {{0.5f, -1}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, -1}}, "turned a quarter");
    expectCorners(item("Dense")->quad, {{-3.5f, -0.5f}, {-2.5f, -0.5f}, {-2.5f, 0.5f}, {-3.5f, 0.5f}}, "50 pixels per unit");
    // Pivot at the bottom-left corner: the sprite grows up and right from the object.
    expectCorners(item("Pivoted")->quad, {{3, -2}, {3.5f, -2}, {3.5f, -1.5f}, {3, -1.5f}}, "pivot and parent");
    EXPECT_TRUE(item("Turned")->quad.contains({0, 0.9f}));
    EXPECT_FALSE(item("Turned")->quad.contains({0.9f, 0}));
}

TEST_F(DrawListTest, CanvasChildrenArePlacedInLogicalPixelsFromTheScreenCentre) {
    load(R"({"objects": [{"name": "UI", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
      {"name": "Box", "position": [200, -300, 0], "components": [{"type": "Image", "size": [300, 100], "color": [1, 0, 0, 0.5]}]},
      {"name": "Fitted", "components": [{"type": "Image", "sprite": "wide", "size": [100, 100], "preserveAspect": true}]},
      {"name": "Tall", "components": [{"type": "Image", "sprite": "wide", "size": [400, 100], "preserveAspect": true}]},
      {"name": "Label", "position": [0, 900, 0], "components": [{"type": "Text", "text": "Level 3", "fontSize": 40, "size": [400, 60]}]}
    ]}]})");
    const DrawItem* box = item("Box");
    ASSERT_TRUE(box);
    expectCorners(box->quad, {{0.5f, -3.5f}, {3.5f, -3.5f}, {3.5f, -2.5f}, {0.5f, -2.5f}}, "box");
    EXPECT_EQ(box->tint, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(box->sprite, nullptr);
    EXPECT_TRUE(box->onCanvas);

    // The picture keeps its 2:1 shape inside the square box; a finger still hits the whole box.
    const DrawItem* fitted = item("Fitted");
    expectCorners(fitted->quad, {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}}, "fitted picture");
    expectCorners(fitted->area, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, "fitted box");
    expectCorners(item("Tall")->quad, {{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}, "box wider than the picture");

    const DrawItem* label = item("Label");
    EXPECT_EQ(label->text, "Level 3");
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
    EXPECT_EQ(list.view().centre, (Vec2{10, 0}));
    EXPECT_FLOAT_EQ(list.view().orthographicSize, 4.8f);
    EXPECT_NEAR(list.view().background.r, 0x33 / 255.0f, 1e-6f);
    EXPECT_NEAR(list.view().background.b, 0x99 / 255.0f, 1e-6f);
    EXPECT_NEAR(list.view().world.x, 10 - 2.7f, 1e-4f);
    EXPECT_NEAR(list.view().world.h, 9.6f, 1e-4f);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Away"}));
}

} // namespace
