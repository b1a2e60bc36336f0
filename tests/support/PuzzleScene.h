/*
 * Builds a small puzzle level as scene text, feeds it to a real engine with generated pictures,
 * and gives tests handles to drive and inspect it. Constructing the fixture registers the
 * component classes, resets process-wide state and fills the asset source; load() then stores the
 * level, seeds the random source and loads the scene, and frames() moves it on. The lookup helpers
 * find objects by the paths written in the scene text, so they need a completed load() first, and
 * names in the text, the assets and the helpers have to change together.
 */
#pragma once
// A game-play scene for the puzzle and dip tests: the level generator and painting controller,
// the dipping object with the player's shape, the bucket, the reference shape and the canvas with
// its colour, mask and reset buttons, run by a real engine at 60 frames a second over the real
// in-memory preference store. Shared by tests/core and tests/motion: the registry in place of the
// game manager is the puzzle tests' own (PuzzleRegistry), and the dipping object and the bucket
// move as the dip and bucket controllers have them (Motions::Real, which tests/motion registers)
// or only count what the puzzle asks of them (Motions::Recorded).
//
// Pictures are 8 x 8. The layer templates' pixel (x, y) is (30x, 30y, 200, 255), so a cut pixel
// shows which pixel it was. Stencil k is fully opaque on column k % 8, in the lower half of the
// rows for k < 8 and the upper half for k >= 8, and 254 of 255 on the column after it.

#include "base/RunState.h"
#include "core/Controller.h"
#include "core/CoreComponents.h"
#include "core/DiyFrameMaskController.h"
#include "core/LevelGenerator.h"
#include "core/SelectColorController.h"
#include "core/SelectMaskController.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/Animator.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/ParticleSystem.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text.h"
#include "engine/components/UiSelection.h"
#include "platform/Services.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/PuzzleRegistry.h"
#include "support/RecordingBucket.h"
#include "support/RecordingDipper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace puzzletest {

// Seconds in one frame, for turning durations into frame counts: 0.15 s is 9 frames.
constexpr float dt = 1.0f / 60;
constexpr int pictureSize = 8;

// SceneOptions takes its default palette size from here, and sceneText() indexes it directly, so a
// scene can ask for at most these six colours.
inline const std::vector<engine::Color> palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                                   {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};

// Where the dipping object and the bucket are put and go.
constexpr engine::Vec3 dipperPlaced{0, 8, 0};
// The dipper and bucket positions are written out again as literals in sceneText(), so a change
// here needs the same change there.
constexpr engine::Vec3 StartingPos{0, 2, 0};
constexpr engine::Vec3 MoveDownPos{0, -1, 0}; // 3 units below rest: 0.15 s at 20 units/s
constexpr engine::Vec3 OutScreenPos{0, 7, 0}; // 5 units above rest: 0.2 s out at 25, 0.25 s back at 20
constexpr engine::Vec3 bucketPlaced{0, -10, 0};
constexpr engine::Vec3 bucketDestination{0, -4, 0};
constexpr engine::Vec3 bucketScale{1.5f, 1.5f, 1};

// The 16 stencils split the picture without overlap: stencil 2 cuts column 2 in rows 0 to 3,
// stencil 10 cuts column 2 in rows 4 to 7. A pixel that is cut therefore points to exactly one
// stencil.
inline bool stencilCuts(int k, int x, int y) {
    return x == k % 8 && (k < 8 ? y < 4 : y >= 4);
}
// The column wraps, so stencil 7 has its nearly opaque pixels in column 0. It is never the column
// that stencilCuts() names, and being one step below full opacity it tells an exact test for 255
// from a looser one.
inline bool stencilAlmostCuts(int k, int x, int y) {
    return x == (k + 1) % 8 && (k < 8 ? y < 4 : y >= 4);
}
// The largest coordinate is 7, giving 210, so the products fit a byte. Pixel (2, 5) is (60, 150,
// 200, 255).
inline engine::Rgba8 layerPixel(int x, int y) {
    return {static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(30 * y), 200, 255};
}

// How the dipping object and the bucket move.
enum class Motions { Recorded, Real };

// What a test may vary in the scene. The values end up in the scene text, so changing one makes
// load() add the scene again.
struct SceneOptions {
    int paletteSize = static_cast<int>(palette.size());
    // At most 16, because the fixture supplies pictures for stencils and icons 0 to 15.
    int maskEntries = 16; // of each per-mask list
    // Written as the sorting order of each frame template's sprite.
    int frameTemplateOrder = 0;
};

// std::to_string writes six decimals, so red becomes [1.000000,0.000000,0.000000,1.000000], which
// reads as a JSON array.
inline std::string colourText(engine::Color c) {
    return "[" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + "]";
}

// The result depends on nothing but the arguments and the palette, which lets load() compare texts
// to see whether the scene has changed.
inline std::string sceneText(const SceneOptions& o, Motions motions) {
    // Joins item(0) to item(n - 1) with commas inside brackets; n = 0 gives an empty array.
    auto list = [](int n, auto item) {
        std::string s = "[";
        for (int k = 0; k < n; ++k)
            s += (k ? "," : "") + item(k);
        return s + "]";
    };
    // These names must match the sprites the fixture's constructor adds.
    const std::string stencils =
        list(o.maskEntries, [](int k) { return "\"stencil" + std::to_string(k) + "\""; });
    const std::string icons = list(o.maskEntries, [](int k) { return "\"icon" + std::to_string(k) + "\""; });
    // Entry k names template Frame<k>, which the loop further down writes with mask id k, so list
    // index and mask id agree.
    const std::string frames =
        list(o.maskEntries, [](int k) { return "{\"template\":\"Frame" + std::to_string(k) + "\"}"; });
    const std::string colours =
        list(o.paletteSize, [](int k) { return colourText(palette[static_cast<std::size_t>(k)]); });
    // The number of slots is fixed at five whatever the palette size; a slot is the outer object,
    // not the Press child that carries the button.
    const std::string colourSlots =
        list(5, [](int k) { return "\"Canvas/Colors/C" + std::to_string(k) + "\""; });
    const std::string maskSlots =
        list(3, [](int k) { return "\"Canvas/Masks/M" + std::to_string(k) + "\""; });

    std::string colourButtons, maskButtons, frameTemplates;
    // A colour slot starts inactive and holds its button and SelectColorController on a child
    // named Press, hence the longer path in colourButton().
    for (int k = 0; k < 5; ++k)
        colourButtons += std::string(k ? "," : "") + R"({"name":"C)" + std::to_string(k) +
                         R"(","active":false,"children":[{"name":"Press","components":[{"type":"Image"},
              {"type":"SelectColorController"},
              {"type":"Button","onClick":[{"target":"Puzzle","component":"Controller","op":"SelectColor"}]}]}]})";
    // A mask slot carries its button itself, with no child between, so maskButton() returns the
    // slot.
    for (int k = 0; k < 3; ++k)
        maskButtons += std::string(k ? "," : "") + R"({"name":"M)" + std::to_string(k) +
                       R"(","active":false,"components":[{"type":"Image"},{"type":"SelectMaskController"},
              {"type":"Button","onClick":[{"target":"Puzzle","component":"Controller","op":"SelectMaske"}]}]})";
    // The real controllers are named here by type, but the fixture's constructor does not register
    // them itself; a test using Motions::Real has to see to that before load().
    const bool real = motions == Motions::Real;
    const std::string dipper =
        real ? R"({"type":"DipController","controllerScript":"Puzzle","MoveDownPos":[0,-1,0],
       "StartingPos":[0,2,0],"OutScreenPos":[0,7,0],"particleObj":"Dipper/Splash","drippingParticles":"Dipper/Drips"})"
             : R"({"type":"RecordingDipper"})";
    const std::string bucket =
        real ? R"({"type":"BucketController","StartPosition":[0,-10,0],"DestinationPos":[0,-4,0]})"
             : R"({"type":"RecordingBucket"})";
    // Each piece starts with a comma because it follows RefLayer in the templates array; with no
    // mask entries the array still closes correctly.
    for (int k = 0; k < o.maskEntries; ++k)
        frameTemplates += R"(,{"name":"Frame)" + std::to_string(k) + R"(","components":[
              {"type":"SpriteRenderer","sprite":"frame","sortingOrder":)" +
                          std::to_string(o.frameTemplateOrder) + R"(},{"type":"Animator"},
              {"type":"DiyFrameMaskController","DiyFrameMaskId":)" +
                          std::to_string(k) + R"(,"StartPos":[0,0.5,0]}]})";

    // LevelGenerator and Controller share the object Puzzle, so references to either use that
    // name. The animators on Shape and Reset start disabled, which gives resetPulsing() a known
    // resting state.
    return R"({
  "objects": [
    {"name":"Manager","components":[{"type":"PuzzleRegistry","controller_Script":"Puzzle",
      "levelGenerator_Script":"Puzzle","resetBttn":"Canvas/Reset","mainCanvas":"Canvas",
      "mainShape":"Dipper/Shape","dipSound":"dip"}]},
    {"name":"Puzzle","components":[
      {"type":"LevelGenerator","maskList":)" +
           stencils + R"(,"UI_FrameMasklist":)" + icons + R"(,"ballLayersColorList":)" + colours +
           R"(,"SelectColorBtnArry":)" + colourSlots + R"(,"SelectFramMaskBtnArry":)" + maskSlots +
           R"(,"BucketObj":"Bucket/Paint","controllerScript":"Puzzle"},
      {"type":"Controller","MainBallHolder_Parent":"Dipper","RefBallHolder":"RefShape",
       "MainBallHolder":"Dipper/Shape/Layers","RefMainballObj":{"template":"RefLayer"},
       "mainBallObj":{"template":"Layer"},"resetBttn":"Canvas/Reset","FrameMaskPrefabslist":)" +
           frames + R"(,"levelGenerator":"Puzzle","mainScoreObj":"Canvas/Score"}]},
    {"name":"Dipper","position":[0,8,0],"components":[{"type":"Collider"},{"type":"AudioSource"},)" +
           dipper + R"(],
     "children":[
      {"name":"Shape","components":[{"type":"Animator","enabled":false}],"children":[
        {"name":"Layers"},{"name":"Rim"},
        {"name":"Effects","children":[{"name":"Sparkle","components":[{"type":"ParticleSystem"}]}]}]},
      {"name":"Splash","active":false},
      {"name":"Drips","active":false}]},
    {"name":"Bucket","position":[0,-10,0],"scale":[1.5,1.5,1],"components":[)" +
           bucket + R"(],"children":[
      {"name":"Paint","components":[{"type":"SpriteRenderer"}],"children":[
        {"name":"Rim"},{"name":"Shine"},{"name":"Bubbles","components":[{"type":"ParticleSystem"}]}]}]},
    {"name":"RefShape","position":[3,5,0]},
    {"name":"Canvas","components":[{"type":"Animator"}],"children":[
      {"name":"Reset","components":[{"type":"Animator","enabled":false},
        {"type":"Button","onClick":[{"target":"Puzzle","component":"Controller","op":"resetLevel"}]}]},
      {"name":"Score"},
      {"name":"Colors","children":[)" +
           colourButtons + R"(]},
      {"name":"Masks","children":[)" +
           maskButtons + R"(]}]}
  ],
  "templates": [
    {"name":"Layer","components":[{"type":"SpriteRenderer","sprite":"ball"}]},
    {"name":"RefLayer","components":[{"type":"SpriteRenderer","sprite":"refball"}]})" +
           frameTemplates + R"(
  ]
})";
}

// Pixels are pushed row by row, so (x, y) lands at index y * 8 + x.
inline std::shared_ptr<engine::Sprite> layerSprite() {
    std::vector<engine::Rgba8> px;
    for (int y = 0; y < pictureSize; ++y)
        for (int x = 0; x < pictureSize; ++x)
            px.push_back(layerPixel(x, y));
    auto texture = std::make_shared<engine::Texture>(pictureSize, pictureSize, std::move(px));
    return engine::Sprite::create(texture, {0, 0, pictureSize, pictureSize}, {0.5f, 0.5f}, 100);
}

// All pixels are white and differ only in alpha. Stencil 0 has 255 at column 0 and 254 at column 1
// in rows 0 to 3, and 0 elsewhere.
inline std::shared_ptr<engine::Sprite> stencilSprite(int k) {
    std::vector<engine::Rgba8> px;
    for (int y = 0; y < pictureSize; ++y)
        for (int x = 0; x < pictureSize; ++x)
            px.push_back({255, 255, 255,
                          static_cast<std::uint8_t>(stencilCuts(k, x, y)         ? 255
                                                    : stencilAlmostCuts(k, x, y) ? 254
                                                                                 : 0)});
    auto texture = std::make_shared<engine::Texture>(pictureSize, pictureSize, std::move(px));
    return engine::Sprite::create(texture, {0, 0, pictureSize, pictureSize}, {0.5f, 0.5f}, 100);
}

// GoogleTest builds a new fixture for each test, so the store, assets and engine start anew; state
// living outside the fixture is reset by hand at both ends.
class PuzzleScene : public ::testing::Test {
protected:
    // A derived fixture passes Motions::Real to get the moving controllers. The members below are
    // already built when this body runs, so prefs can be handed out.
    explicit PuzzleScene(Motions motions = Motions::Recorded) : motions(motions) {
        registerCoreComponents(engine::classes());
        engine::classes().add<PuzzleRegistry>("PuzzleRegistry");
        engine::classes().add<RecordingDipper>("RecordingDipper");
        engine::classes().add<RecordingBucket>("RecordingBucket");
        // Clears what an earlier test in the same process may have left before any scene object
        // exists.
        engine::RunStateRegistry::makeAllFresh();
        engine::UiSelection::clear();
        platform::services() = platform::Services{};
        // The services hold a plain pointer; the fixture keeps ownership of the store.
        platform::services().prefs = prefs.get();

        assets.addSprite("ball", layerSprite());
        assets.addSprite("refball", layerSprite());
        assets.addBlankSprite("frame", pictureSize, pictureSize);
        // All 16 are added because the mask count is not known until load().
        for (int k = 0; k < 16; ++k) {
            assets.addSprite("stencil" + std::to_string(k), stencilSprite(k));
            assets.addBlankSprite("icon" + std::to_string(k), 4, 4);
        }
        assets.addSilentClip("dip", 0.5f);
        game.setAssets(&assets);
    }
    // This body runs before the members are destroyed, so the services let go of the store's
    // pointer while the store still exists.
    ~PuzzleScene() override {
        platform::services() = platform::Services{};
        engine::RunStateRegistry::makeAllFresh();
        engine::UiSelection::clear();
    }

    // Loads the scene for a stored level (0 or below: "Level" left absent) with the random
    // source seeded; the start steps run on the next frame.
    void load(int level, std::uint64_t seed = 1, const SceneOptions& options = {}) {
        // Zero or below writes nothing, so on a later load in the same test a level already stored
        // stays in force.
        if (level > 0) prefs->setInt("Level", level);
        // Seeding comes before loading so that random choices made from the load onwards repeat
        // for the same seed.
        game.random().seed(seed);
        const std::string text = sceneText(options, motions);
        // A reload with the same options reuses the scene already added, keeping the preferences
        // as they are.
        if (text != addedScene) {
            // An empty string means success. A failed ASSERT returns from load() alone, so the
            // caller carries on with the test marked as failed.
            ASSERT_EQ(game.addScene("GamePlay", text), "");
            addedScene = text;
        }
        ASSERT_EQ(game.loadSceneNow("GamePlay"), "");
    }
    // Loads and runs until the recipe is painted and the dipping object has come to rest.
    void loadSettled(int level, std::uint64_t seed = 1, const SceneOptions& options = {}) {
        load(level, seed, options);
        // 90 frames are 1.5 s of game time.
        frames(90);
    }

    void frames(int n) {
        for (int k = 0; k < n; ++k)
            game.step();
    }

    // A missing path records a failure without stopping the test and returns null, which press(),
    // order() and isStart() accept.
    engine::GameObject* object(const std::string& path) const {
        engine::GameObject* obj = game.find(path);
        EXPECT_TRUE(obj) << "no object " << path;
        return obj;
    }
    // These accessors look the object up on each call, so they find the current one after a
    // reload. They dereference without a check and need a loaded scene.
    LevelGenerator& generator() const { return *game.find("Puzzle")->GetComponent<LevelGenerator>(); }
    Controller& controller() const { return *game.find("Puzzle")->GetComponent<Controller>(); }
    engine::GameObject& dipper() const { return *game.find("Dipper"); }
    engine::GameObject& layers() const { return *game.find("Dipper/Shape/Layers"); }
    engine::GameObject& refShape() const { return *game.find("RefShape"); }
    engine::GameObject& bucket() const { return *game.find("Bucket"); }
    PuzzleRegistry& registry() const { return *game.find("Manager")->GetComponent<PuzzleRegistry>(); }
    // What the puzzle asked of the dipping object and the bucket (Motions::Recorded).
    RecordingDipper& dipperRecord() const { return *dipper().GetComponent<RecordingDipper>(); }
    // Null is dereferenced under Motions::Real, where the bucket has no recorder; the same holds
    // for dipperRecord().
    RecordingBucket& bucketRecord() const { return *bucket().GetComponent<RecordingBucket>(); }

    engine::GameObject* colourButton(int slot) const {
        return object("Canvas/Colors/C" + std::to_string(slot) + "/Press");
    }
    engine::GameObject* maskButton(int slot) const { return object("Canvas/Masks/M" + std::to_string(slot)); }
    // False when the control is null, has no Button, or the button itself refuses the press.
    bool press(engine::GameObject* control) {
        auto* button = control ? control->GetComponent<engine::Button>() : nullptr;
        return button && button->press();
    }
    // Presses the mask button that offers the given mask id.
    bool pressMask(int maskId) {
        for (int slot = 0; slot < 3; ++slot) {
            engine::GameObject* b = maskButton(slot);
            // Inactive slots are passed over, since the id they hold is not on offer.
            if (b && b->activeSelf() && b->GetComponent<SelectMaskController>()->SelectMaskId == maskId)
                return press(b);
        }
        ADD_FAILURE() << "no mask button offers mask " << maskId;
        return false;
    }
    // The tap is queued, not handled here, so run frames() before checking its effect.
    void tapDipper() { game.queueTap(&dipper()); }

    // -1000 stands for a missing object or one without a sprite, to keep it apart from an ordinary
    // order such as 0.
    int order(const engine::GameObject* obj) const {
        auto* sprite = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
        return sprite ? sprite->sortingOrder : -1000;
    }
    bool isStart(const engine::GameObject* frame) const {
        auto* animator = frame ? frame->GetComponent<engine::Animator>() : nullptr;
        return animator && animator->GetBool("IsStart");
    }
    bool resetPulsing() const { return object("Canvas/Reset")->GetComponent<engine::Animator>()->enabled(); }
    // An empty entry becomes -100 instead of being dropped, so positions match the controller's
    // list: masks 3, none, 7 give 3, -100, 7.
    std::vector<int> frameMaskIds() const {
        std::vector<int> ids;
        for (auto& f : controller().FrameMaskApplyObjlist)
            ids.push_back(f ? f->GetComponent<DiyFrameMaskController>()->DiyFrameMaskId : -100);
        return ids;
    }

    const Motions motions;
    // Members are destroyed in reverse order, so the engine goes before the assets and the store
    // it was given; keep it declared after them.
    std::unique_ptr<platform::SqlitePreferenceStore> prefs = platform::SqlitePreferenceStore::openInMemory();
    engine::MemoryAssetSource assets;
    engine::Engine game;
    // The last scene text added; empty at first, so the first load() always adds one.
    std::string addedScene;
};

} // namespace puzzletest
