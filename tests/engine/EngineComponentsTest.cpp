// The engine's own components: their settings as scene files name them, and what they do.

#include "SceneProbes.h"

#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/components/Animator.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Button.h"
#include "engine/components/Collider.h"
#include "engine/components/Image.h"
#include "engine/components/ParticleSystem.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text.h"
#include "engine/components/UiSelection.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Notes which control was selected when its operation ran.
class SelectionProbe : public engine::Component {
public:
    // Gives Note its name in the class description, so the "op": "Note" binding in buttonScene can
    // reach it.
    static void Describe(engine::ClassBuilder<SelectionProbe>& c) { c.op("Note", &SelectionProbe::Note); }
    std::vector<std::string> seen;
    // Stores the name as it is at the moment of the call, so a press that ran its bindings before
    // selecting would leave "none" in the list.
    void Note() {
        seen.push_back(engine::UiSelection::current() ? engine::UiSelection::current()->name() : "none");
    }
};

// Each test writes its scene as JSON, turns it into a live object with live() and then works on
// that object's components directly. The prototype is declared after the engine, so it is
// destroyed first, while the engine still holds the clones made from it.
class EngineComponents : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once, before the first test. The scenes below name KindsProbe and SelectionProbe as
        // component types, so both must be registered before any scene is parsed.
        test::registerSceneProbes();
        engine::classes().add<SelectionProbe>("SelectionProbe");
    }
    // The selection is static and belongs to no single engine, so one test's pressed button could
    // otherwise be visible to the next.
    void SetUp() override { engine::UiSelection::clear(); }

    // Parses a scene and makes its first object live.
    GameObject* live(const std::string& text) {
        // Parsing only builds a prototype: nothing is live until Instantiate below.
        auto result = engine::parseScene("components.json", "Components", text, test::sceneTestAssets());
        // A function that returns a value cannot use the ASSERT macros, so a failure is noted here
        // with the parser's message and null is returned. Callers must check the pointer.
        EXPECT_TRUE(result.scene) << result.error;
        if (!result.scene) return nullptr;
        // The result is local, so the prototype moves into the fixture to outlive this call.
        scene = std::move(result.scene);
        // Makes a clone of the first root only. The scene must have at least one object, since
        // front() on an empty list is undefined.
        return e.Instantiate(*scene->roots.front());
    }

    engine::Engine e;
    std::unique_ptr<engine::ScenePrototype> scene;
};

TEST_F(EngineComponents, SceneFilesSetEverySetting) {
    // Colours come in both accepted forms, a list of four numbers and a hex string: "#00FF00" must
    // read as {0, 1, 0, 1}.
    GameObject* o = live(R"({"objects": [{"name": "All", "components": [
        {"type": "SpriteRenderer", "sprite": "dot", "color": [1, 0, 0, 1], "sortingOrder": 5},
        {"type": "Image", "sprite": "dot", "color": "#00FF00", "overrideSprite": "ring", "preserveAspect": true,
         "size": [300, 120]},
        {"type": "Text", "text": "Level 3", "fontSize": 48, "color": [0, 0, 1, 1], "size": [400, 60]},
        {"type": "Button", "interactable": false, "onClick": []},
        {"type": "Collider", "size": [2, 3]},
        {"type": "AudioSource", "clip": "beep", "loop": true, "volume": 0.5, "playOnAwake": false, "mute": true},
        {"type": "Animator", "enabled": false},
        {"type": "ParticleSystem", "startColor": [0, 1, 1, 1], "playOnAwake": false}]}]})");
    ASSERT_TRUE(o);
    auto& assets = test::sceneTestAssets();

    auto* sr = o->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sr->sprite, assets.sprite("dot"));
    EXPECT_EQ(sr->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(sr->sortingOrder, 5);
    auto* img = o->GetComponent<engine::Image>();
    EXPECT_EQ(img->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(img->shownSprite(), assets.sprite("ring")) << "the override picture is shown";
    // Without the override the image falls back to its own sprite, which shows that both pictures
    // were read from the scene.
    img->overrideSprite.reset();
    EXPECT_EQ(img->shownSprite(), assets.sprite("dot"));
    EXPECT_TRUE(img->preserveAspect);
    EXPECT_EQ(img->size, (Vec2{300, 120}));
    auto* text = o->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "Level 3");
    EXPECT_EQ(text->fontSize, 48);
    EXPECT_EQ(text->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(text->size, (Vec2{400, 60}));
    EXPECT_FALSE(o->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(o->GetComponent<engine::Collider>()->size, (Vec2{2, 3}));
    auto* audio = o->GetComponent<engine::AudioSource>();
    EXPECT_EQ(audio->clip, assets.clip("beep"));
    EXPECT_TRUE(audio->loop);
    // 0.5 is exact in binary, so the parsed number can be compared without a tolerance.
    EXPECT_EQ(audio->volume, 0.5f);
    EXPECT_TRUE(audio->mute);
    // The source has a clip, and the clone is already live, yet playOnAwake is false and so
    // nothing has started it.
    EXPECT_FALSE(audio->isPlaying());
    EXPECT_FALSE(o->GetComponent<engine::Animator>()->enabled());
    auto* ps = o->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(ps->startColor, (Color{0, 1, 1, 1}));
    EXPECT_FALSE(ps->isPlaying());
}

// Binding targets are paths that begin at the root, Menu. The three bindings cover an operation
// without an argument, one with a number and one with an object path.
const char* const buttonScene = R"({"objects": [{"name": "Menu",
    "components": [{"type": "KindsProbe"}, {"type": "SelectionProbe"}],
    "children": [{"name": "Play", "components": [{"type": "Button", "onClick": [
        {"target": "Menu", "component": "SelectionProbe", "op": "Note"},
        {"target": "Menu", "component": "KindsProbe", "op": "Count", "arg": 2},
        {"target": "Menu", "component": "KindsProbe", "op": "PokeWith", "arg": "Menu/Play"}]}]}]}]})";

TEST_F(EngineComponents, ButtonPressSelectsItThenRunsItsBindingsInOrder) {
    GameObject* menu = live(buttonScene);
    ASSERT_TRUE(menu);
    auto* button = menu->findChild("Play")->GetComponent<engine::Button>();
    auto* probe = menu->GetComponent<test::KindsProbe>();

    EXPECT_TRUE(button->press());
    // "Play" rather than "none" proves that the button was selected before its first binding ran.
    EXPECT_EQ(menu->GetComponent<SelectionProbe>()->seen, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(engine::UiSelection::current(), menu->findChild("Play"));
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"Count 2", "PokeWith Play"})) << "the clone's own Play";
}

// Each of the three conditions is broken alone, with the other two met, so a missing check on one
// cannot hide behind another.
TEST_F(EngineComponents, ButtonIgnoresPressesUnlessInteractableActiveAndEnabled) {
    GameObject* menu = live(buttonScene);
    ASSERT_TRUE(menu);
    GameObject* play = menu->findChild("Play");
    auto* button = play->GetComponent<engine::Button>();
    auto* probe = menu->GetComponent<test::KindsProbe>();

    button->interactable = false;
    EXPECT_FALSE(button->press());
    button->interactable = true;
    button->setEnabled(false);
    EXPECT_FALSE(button->press());
    button->setEnabled(true);
    menu->SetActive(false); // the parent, so the button is inactive in the hierarchy
    EXPECT_FALSE(button->press());
    // Checked after all three refused presses, so a binding run by any one of them would show
    // here.
    EXPECT_TRUE(probe->heard.empty());
    EXPECT_EQ(engine::UiSelection::current(), nullptr) << "an ignored press selects nothing";

    menu->SetActive(true);
    EXPECT_TRUE(button->press());
    // One accepted press adds two entries, Count and PokeWith; Note writes to the other probe's
    // list.
    EXPECT_EQ(probe->heard.size(), 2u);
}

TEST_F(EngineComponents, SelectionReadsNullOnceTheControlIsGone) {
    GameObject* menu = live(buttonScene);
    ASSERT_TRUE(menu);
    menu->findChild("Play")->GetComponent<engine::Button>()->press();
    ASSERT_NE(engine::UiSelection::current(), nullptr);
    // Destroy only marks the object. The step is needed because the object goes at the end of the
    // frame.
    e.Destroy(menu);
    e.step();
    EXPECT_EQ(engine::UiSelection::current(), nullptr);
}

TEST_F(EngineComponents, AudioSourcePlaysStopsAndLayersOneShots) {
    GameObject* o = live(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource"}]}]})");
    ASSERT_TRUE(o);
    auto* a = o->GetComponent<engine::AudioSource>();
    a->play();
    EXPECT_FALSE(a->isPlaying()) << "nothing to play without a clip";

    a->clip = test::sceneTestAssets().clip("beep");
    a->Call("play"); // by name, as a control or animation event does
    EXPECT_TRUE(a->isPlaying());
    auto ring = std::make_shared<engine::AudioClip>();
    a->playOneShot(ring);
    // A null one-shot is ignored: two calls leave a single entry in the list below.
    a->playOneShot(nullptr);
    EXPECT_TRUE(a->isPlaying()) << "a one-shot plays over the clip";
    ASSERT_EQ(a->oneShotsPlayed().size(), 1u);
    EXPECT_EQ(a->oneShotsPlayed()[0], ring);
    a->Call("stop");
    EXPECT_FALSE(a->isPlaying());

    a->setEnabled(false);
    a->play();
    a->playOneShot(ring);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->oneShotsPlayed().size(), 1u) << "a disabled source is silent";
    // Only the play called by name counted. The play without a clip, the one while disabled and
    // the one-shots left the count at 1.
    EXPECT_EQ(a->playCount(), 1);
}

TEST_F(EngineComponents, PlayOnAwakeStartsOnEachEnableAndDeactivationStops) {
    GameObject* o = live(R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "beep", "loop": true, "playOnAwake": true},
        {"type": "ParticleSystem"}]}]})");
    ASSERT_TRUE(o);
    auto* a = o->GetComponent<engine::AudioSource>();
    auto* ps = o->GetComponent<engine::ParticleSystem>();
    // No frame has been stepped yet: playing on awake starts while the object is being made live.
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(ps->isPlaying()) << "particle effects play on awake unless told not to";

    o->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_FALSE(ps->isPlaying()) << "an inactive effect does not play";
    o->SetActive(true);
    EXPECT_TRUE(a->isPlaying());
    // One start came from Instantiate and one from the reactivation, 1 + 1 = 2. The particle
    // system's refused Play in between has no part in this count.
    EXPECT_EQ(a->playCount(), 2);
    ps->Call("Stop");
    EXPECT_FALSE(ps->isPlaying());
    ps->Call("Play");
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(EngineComponents, AnimatorKeepsBoolsAndTriggers) {
    GameObject* o = live(R"({"objects": [{"name": "Panel", "components": [{"type": "Animator"}]}]})");
    ASSERT_TRUE(o);
    auto* anim = o->GetComponent<engine::Animator>();
    // A bool that was never set reads false; it is not an error.
    EXPECT_FALSE(anim->GetBool("Open"));
    anim->SetBool("Open", true);
    anim->SetBool("Shut", false);
    EXPECT_TRUE(anim->GetBool("Open"));
    EXPECT_FALSE(anim->GetBool("Shut"));

    engine::OpArg out;
    out.text = "Out";
    anim->Call("SetTrigger", out); // as an animation event or a binding fires it
    EXPECT_TRUE(anim->isTriggerSet("Out"));
    EXPECT_FALSE(anim->isTriggerSet("In"));
    // Asking with isTriggerSet leaves the trigger set, while consumeTrigger clears it as it
    // answers, so the second call gets false.
    EXPECT_TRUE(anim->consumeTrigger("Out"));
    EXPECT_FALSE(anim->consumeTrigger("Out")) << "a trigger is taken once";
    anim->SetTrigger("Out");
    anim->Call("ResetTrigger", out);
    EXPECT_FALSE(anim->isTriggerSet("Out"));
}

TEST_F(EngineComponents, ColliderAreaTurnsAndScalesWithItsObject) {
    // A parent at (2, 1) turned a quarter; the child doubles the 1 x 0.5 area to 2 x 1, which the
    // turn stands upright: 1 wide and 2 high in the world.
    GameObject* parent = live(R"({"objects": [{"name": "Holder", "position": [2, 1], "rotation": 90,
        "children": [{"name": "Tap", "scale": [2, 2], "components": [{"type": "Collider", "size": [1, 0.5]}]}]}]})");
    ASSERT_TRUE(parent);
    GameObject* tapObj = parent->findChild("Tap");
    auto* tap = tapObj->GetComponent<engine::Collider>();
    struct Probe {
        Vec2 at;
        bool inside;
    };
    // The upright area spans x from 1.5 to 2.5 and y from 0 to 2. So (2, 1.9) is inside, though an
    // unturned 2 x 1 area would end at y = 1.5, and (2.6, 1) is outside, though the unturned one
    // would reach x = 3. The point (1.6, 0.1) tests a corner.
    for (auto [at, inside] :
         {Probe{{2, 1}, true}, Probe{{2, 1.9f}, true}, Probe{{2, 2.1f}, false}, Probe{{2.4f, 1}, true},
          Probe{{2.6f, 1}, false}, Probe{{1.6f, 0.1f}, true}, Probe{{1.4f, 1}, false}})
        EXPECT_EQ(tap->contains(at), inside) << at.x << ", " << at.y;

    // A zero scale cannot be inverted to bring the point into the collider's own space, so even
    // the exact centre must be refused.
    tapObj->setLocalScale({0, 0, 1});
    EXPECT_FALSE(tap->contains({2, 1})) << "a collapsed area takes no taps";
}

} // namespace
