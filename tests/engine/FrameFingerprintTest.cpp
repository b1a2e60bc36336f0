// The frame's fingerprint: the same while nothing drawn changes, another after any change of a
// drawn thing (where it is, how it is turned or scaled, its colour, its text, its picture and
// that picture's applied pixels, whether it shows, the order, the camera, a control's look).

#include "engine/FrameFingerprint.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/Pointer.h"
#include "engine/components/Button.h"
#include "engine/components/Camera.h"
#include "engine/components/Image.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A camera, two sprites, and a canvas with a picture, a plain box, a button and a label.
const char* const scene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "backgroundColor": [0.2, 0.3, 0.4, 1]}]},
  {"name": "A", "position": [1, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 1}]},
  {"name": "B", "position": [-1, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "square", "sortingOrder": 2}]},
  {"name": "Canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
    {"name": "Picture", "components": [{"type": "Image", "sprite": "square", "size": [100, 100]}]},
    {"name": "Box", "position": [200, 0, 0], "components": [{"type": "Image", "size": [50, 50]}]},
    {"name": "Press", "position": [0, 200, 0], "components": [{"type": "Image", "size": [80, 40]}, {"type": "Button"}]},
    {"name": "Label", "position": [0, -200, 0], "components": [{"type": "Text", "text": "Level 1"}]}]}]})";

// Holds one small scene for every test below. Tests change it through object() and component(),
// then call fingerprint() again. The members are public because the lambdas in the table of
// changes reach them from outside the class.
class FrameFingerprintTest : public ::testing::Test {
public:
    // The order matters: the sprites must exist and the engine must know the assets before the
    // scene naming "square" is loaded, and A's sprite can be replaced only once A is there.
    void SetUp() override {
        // Both pictures are blank and 100 by 100, so swapping one for the other changes neither
        // size nor looks, only which picture is drawn.
        assets.addBlankSprite("square", 100, 100);
        assets.addBlankSprite("other", 100, 100);
        engine.setAssets(&assets);
        // Both calls give back a text that is empty on success, so a failure shows its message and
        // ends the set-up here.
        ASSERT_EQ(engine.addScene("T", scene), "");
        ASSERT_EQ(engine.loadSceneNow("T"), "");
        engine.step();
        // A's picture is its own, as the painted shapes' are.
        component<engine::SpriteRenderer>("A").sprite = engine::Sprite::create(
            std::make_shared<engine::Texture>(100, 100), {0, 0, 100, 100}, {0.5f, 0.5f}, 100);
    }
    // Builds a new draw list from the engine's present state on each call, so a change counts at
    // once, with no step in between.
    std::uint64_t fingerprint() const {
        return engine::FrameFingerprint::of(engine::DrawList::build(engine));
    }
    // The path goes down from a root with slashes, as in "Canvas/Label".
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = engine.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T> T& component(const std::string& path) { return *object(path).GetComponent<T>(); }

    // Declared before the engine, so it is destroyed after it: the engine holds a pointer to these
    // assets.
    engine::MemoryAssetSource assets;
    engine::Engine engine;
};

TEST_F(FrameFingerprintTest, StaysTheSameWhileNothingDrawnChanges) {
    const std::uint64_t first = fingerprint();
    for (int k = 0; k < 5; ++k) {
        // Time and the frame count move on here, so neither may enter the fingerprint.
        engine.step();
        EXPECT_EQ(fingerprint(), first) << "frame " << k;
    }
    // Pixels written but not applied are not drawn (the renderer uploads applied ones only).
    component<engine::SpriteRenderer>("A").sprite->texture->setPixel(3, 3, {255, 0, 0, 255});
    EXPECT_EQ(fingerprint(), first);
    // The same values set again change nothing that shows.
    object("A").setLocalPosition(object("A").localPosition());
    // An equal value is still an assignment: the fingerprint has to go by what the text says, not
    // by how often it was set.
    component<engine::Text>("Canvas/Label").text = "Level 1";
    EXPECT_EQ(fingerprint(), first);
}

// One row of the table: a single change, and the name that serves both the failure message and the
// test's own name. Names must stay different after their spaces and signs become underscores.
struct Change {
    const char* name;
    std::function<void(FrameFingerprintTest&)> apply;
};

class FrameFingerprintChange : public FrameFingerprintTest, public ::testing::WithParamInterface<Change> {};

// Each row gets a newly built fixture, so changes never add up. No frame runs between the two
// fingerprints, so the difference comes from the change alone.
TEST_P(FrameFingerprintChange, GivesAnotherFingerprint) {
    const std::uint64_t before = fingerprint();
    GetParam().apply(*this);
    EXPECT_NE(fingerprint(), before) << GetParam().name;
}

// Each change on its own, as a scene's components make them while the game runs.
const Change changes[] = {
    {"sprite moved",
     [](auto& t) {
         // A starts at x = 1, so this is a move of only 0.01 units.
         t.object("A").setLocalPosition({1.01f, 0, 0});
     }},
    {"sprite turned", [](auto& t) { t.object("A").setLocalRotation(90); }},
    {"sprite scaled",
     [](auto& t) {
         t.object("A").setLocalScale({1.5f, 1.5f, 1});
     }},
    {"sprite mirrored",
     [](auto& t) {
         // A square mirrored about its centre covers the same area; only its corners trade places,
         // and that must count too.
         t.object("A").setLocalScale({-1, 1, 1});
     }},
    {"sprite tinted",
     [](auto& t) {
         // The word template is needed because t has a deduced type: without it the compiler would
         // read the < as a comparison.
         t.template component<engine::SpriteRenderer>("A").color = {1, 0, 0, 1};
     }},
    {"sprite faded", [](auto& t) { t.template component<engine::SpriteRenderer>("A").color.a = 0.5f; }},
    {"sprite hidden", [](auto& t) { t.object("A").SetActive(false); }},
    {"drawing order swapped",
     [](auto& t) { t.template component<engine::SpriteRenderer>("A").sortingOrder = 3; }},
    {"another picture of the same size",
     [](auto& t) { t.template component<engine::SpriteRenderer>("A").sprite = t.assets.sprite("other"); }},
    {"another part of the picture",
     [](auto& t) {
         auto& r = t.template component<engine::SpriteRenderer>("A");
         // The texture object stays the same, so the difference has to come from the sprite: half
         // the width, 50 of 100, and 50 instead of 100 as the last value.
         r.sprite = engine::Sprite::create(r.sprite->texture, {0, 0, 50, 100}, {0.5f, 0.5f}, 50);
     }},
    {"picture's pixels applied",
     [](auto& t) {
         auto& texture = *t.template component<engine::SpriteRenderer>("A").sprite->texture;
         texture.setPixel(3, 3, {255, 0, 0, 255});
         // The same setPixel without this call leaves the fingerprint as it was, as the first test
         // shows.
         texture.apply();
     }},
    {"picture put away for a new one of the same looks",
     [](auto& t) {
         // As a level's new shapes do: a fresh texture with other pixels in the same version as
         // the old one's, that may well lie where the old one lay.
         auto& r = t.template component<engine::SpriteRenderer>("A");
         // Must come before the new texture is made: while the old one is alive, the new one
         // cannot get its address.
         r.sprite.reset();
         // The pixels go in through the constructor, with no setPixel or apply that would mark
         // them as changed.
         auto fresh = std::make_shared<engine::Texture>(
             100, 100, std::vector<engine::Rgba8>(100 * 100, {255, 0, 0, 255}));
         r.sprite = engine::Sprite::create(std::move(fresh), {0, 0, 100, 100}, {0.5f, 0.5f}, 100);
     }},
    {"image recoloured",
     [](auto& t) {
         t.template component<engine::Image>("Canvas/Box").color = {0, 1, 0, 1};
     }},
    {"image resized",
     [](auto& t) {
         t.template component<engine::Image>("Canvas/Box").size = {60, 50};
     }},
    {"image's picture taken away",
     [](auto& t) { t.template component<engine::Image>("Canvas/Picture").sprite = nullptr; }},
    {"text changed", [](auto& t) { t.template component<engine::Text>("Canvas/Label").text = "Level 2"; }},
    {"text recoloured",
     [](auto& t) {
         t.template component<engine::Text>("Canvas/Label").color = {1, 1, 0, 1};
     }},
    {"text resized", [](auto& t) { t.template component<engine::Text>("Canvas/Label").fontSize = 40; }},
    {"text box widened",
     [](auto& t) {
         t.template component<engine::Text>("Canvas/Label").size = {300, 50};
     }},
    {"control held",
     [](auto& t) { t.engine.pointer().hold(&t.template component<engine::Button>("Canvas/Press")); }},
    {"control not interactable",
     [](auto& t) { t.template component<engine::Button>("Canvas/Press").interactable = false; }},
    {"camera moved",
     [](auto& t) {
         t.object("Camera").setLocalPosition({0, 0.5f, -10});
     }},
    {"camera zoomed", [](auto& t) { t.template component<engine::Camera>("Camera").orthographicSize = 5; }},
    {"background recoloured",
     [](auto& t) {
         t.template component<engine::Camera>("Camera").backgroundColor = {0, 0, 0, 1};
     }},
    {"object added",
     [](auto& t) {
         // The second fingerprint is taken before any further step, so the new object has to count
         // before its Start has run.
         t.engine.CreateObject("C")->template AddComponent<engine::SpriteRenderer>()->sprite =
             t.assets.sprite("other");
     }},
};

INSTANTIATE_TEST_SUITE_P(AnyDrawnThing, FrameFingerprintChange, ::testing::ValuesIn(changes),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so "picture's pixels applied" becomes
                             // "picture_s_pixels_applied".
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
