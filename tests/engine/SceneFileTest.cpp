// Scene files that parse: every kind of value, references to objects, components and templates,
// and whole scenes loaded by the engine from a scenes folder.

#include "SceneProbes.h"

#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/components/Button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using test::KindsProbe;

namespace {

// Parses scene text straight into a prototype, without an engine, so the tests can look at the
// objects, settings and references that the parser built. The folder tests further down build on
// it and add files and a running engine.
class SceneFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::registerSceneProbes(); }

    // Uses EXPECT because ASSERT works only in functions that return nothing. After a failure it
    // therefore returns null, and callers must check the result before using it.
    static std::unique_ptr<engine::ScenePrototype> parse(const std::string& text) {
        auto result = engine::parseScene("test.json", "Test", text, test::sceneTestAssets());
        EXPECT_TRUE(result.scene) << result.error;
        return std::move(result.scene);
    }
    // Finds a root by name, or gives null. The prototype keeps ownership, so the pointer is good
    // only as long as the scene is.
    static GameObject* root(const engine::ScenePrototype& s, const std::string& name) {
        for (auto& r : s.roots)
            if (r->name() == name) return r.get();
        return nullptr;
    }
};

// Shared by several tests, including those that cut and damage it, so it must stay valid and end
// with the outer closing brace. Holder refers to Other, which comes later in the file, and to its
// own descendants, so references have to be resolved after the objects exist. Other's KindsProbe
// has no settings and serves as the sample for the defaults.
const char* const everyKind = R"({
  "objects": [
    {"name": "Holder", "active": false, "position": [1, 2, 3], "scale": [2, 3], "rotation": 45,
     "survivesSceneLoad": true,
     "components": [
       {"type": "KindsProbe", "enabled": false,
        "count": -2147483648, "speed": 0.25, "flag": true, "label": "hello",
        "tint": "#FF000080", "size": [5, 6], "offset": [7, 8],
        "target": "Holder/Panel/Ok", "button": "Holder/Panel/Ok", "picture": "dot", "sound": "beep",
        "action": {"target": "Other", "component": "KindsProbe", "op": "PokeWith", "arg": "Holder/Panel"},
        "numbers": [3, 2147483647], "objects": ["Other", {"template": "Spark"}, null],
        "palette": [[0, 0.5, 1, 1], "#00FF00"], "mode": "Backwards",
        "calls": [{"target": "Other", "component": "KindsProbe", "op": "Count", "arg": 4},
                  {"target": "Other", "component": "KindsProbe", "op": "Scale", "arg": 0.5},
                  {"target": "Other", "component": "KindsProbe", "op": "Toggle", "arg": true},
                  {"target": "Other", "component": "KindsProbe", "op": "Say", "arg": "hi"},
                  {"target": "Other", "component": "KindsProbe", "op": "Poke"}]}
     ],
     "children": [
       {"name": "Panel", "children": [
         {"name": "Ok", "components": [{"type": "Button", "interactable": false}]}]}
     ]},
    {"name": "Other", "components": [{"type": "KindsProbe"}, {"type": "OrderProbe", "tag": "other"}]}
  ],
  "templates": [
    {"name": "Spark", "components": [{"type": "SpriteRenderer", "sprite": "ring", "sortingOrder": 3}]}
  ]
})";

TEST_F(SceneFile, EveryKindOfValueIsRead) {
    auto scene = parse(everyKind);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name, "Test");
    ASSERT_EQ(scene->roots.size(), 2u);
    GameObject* holder = scene->roots[0].get();
    EXPECT_EQ(holder->name(), "Holder");
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(holder->localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(holder->localScale(), (Vec3{2, 3, 1})); // a 2D scale leaves depth alone
    EXPECT_EQ(holder->localRotation(), 45);
    EXPECT_TRUE(holder->survivesSceneLoad());

    auto* k = holder->GetComponent<KindsProbe>();
    ASSERT_TRUE(k);
    EXPECT_FALSE(k->enabled());
    // The smallest int is written as a difference because 2147483648 does not fit an int, so a
    // minus sign in front of it would not give an int constant.
    EXPECT_EQ(k->count, -2147483647 - 1);
    EXPECT_EQ(k->speed, 0.25f);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->label, "hello");
    // The last two hex digits are the alpha: 80 is 128, and 128 of 255 is the channel's value.
    EXPECT_EQ(k->tint, (Color{1, 0, 0, 128.0f / 255}));
    EXPECT_EQ(k->size, (Vec2{5, 6}));
    // The file gives only two numbers, so z becomes 0; a scale with two numbers gets 1 there
    // instead.
    EXPECT_EQ(k->offset, (Vec3{7, 8, 0}));
    EXPECT_EQ(k->picture, test::sceneTestAssets().sprite("dot"));
    EXPECT_EQ(k->sound, test::sceneTestAssets().clip("beep"));
    EXPECT_EQ(k->numbers, (std::vector<int>{3, 2147483647}));
    ASSERT_EQ(k->palette.size(), 2u);
    EXPECT_EQ(k->palette[0], (Color{0, 0.5f, 1, 1}));
    // Six hex digits carry no alpha, and the colour comes out opaque.
    EXPECT_EQ(k->palette[1], (Color{0, 1, 0, 1}));
    EXPECT_EQ(k->mode, test::ProbeMode::Backwards);
    auto* ok = holder->findChild("Panel/Ok")->GetComponent<engine::Button>();
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->interactable);
}

TEST_F(SceneFile, ReferencesReachTheRightObjectsComponentsAndTemplates) {
    auto scene = parse(everyKind);
    ASSERT_TRUE(scene);
    GameObject* holder = root(*scene, "Holder");
    GameObject* other = root(*scene, "Other");
    GameObject* ok = holder->findChild("Panel/Ok");
    auto* k = holder->GetComponent<KindsProbe>();
    auto* otherProbe = other->GetComponent<KindsProbe>();

    // Paths in a file start at the root's name, while findChild starts below the object it is
    // called on: "Holder/Panel/Ok" in the file is "Panel/Ok" here.
    EXPECT_EQ(k->target.get(), ok);
    // The file names only the object; the type of the field decides which of its components the
    // reference takes.
    EXPECT_EQ(k->button.get(), ok->GetComponent<engine::Button>());
    ASSERT_EQ(k->objects.size(), 3u);
    EXPECT_EQ(k->objects[0].get(), other);
    EXPECT_EQ(k->objects[1].get(), scene->findTemplate("Spark"));
    // A null entry is kept as an empty reference, so the entries of the list keep their positions.
    EXPECT_EQ(k->objects[2].get(), nullptr);
    // A binding's target is the component of the named class, not the object that the file names.
    EXPECT_EQ(k->action.target.get(), otherProbe);
    EXPECT_EQ(k->action.op, "PokeWith");
    EXPECT_EQ(k->action.arg.object.get(), holder->findChild("Panel"));

    // The bindings call the right component with their arguments.
    k->action.fire();
    for (auto& b : k->calls)
        b.fire();
    // "PokeWith" comes first because the action is fired before the list. All six calls land on
    // Other's probe, though the bindings belong to Holder's.
    EXPECT_EQ(otherProbe->heard, (std::vector<std::string>{"PokeWith Panel", "Count 4", "Scale 0.500000",
                                                           "Toggle on", "Say hi", "Poke"}));
}

TEST_F(SceneFile, OmittedSettingsKeepTheClassDefaultsAndNothingIsLive) {
    // The list is shared by all tests in the program, so it is emptied before the parse to make
    // the final count mean something.
    test::OrderProbe::created().clear();
    auto scene = parse(everyKind);
    ASSERT_TRUE(scene);
    auto* plain = root(*scene, "Other")->GetComponent<KindsProbe>();
    // Comparing with a freshly constructed probe, not with written-out values, keeps the test
    // right when a default changes.
    KindsProbe fresh;
    EXPECT_TRUE(plain->enabled());
    EXPECT_EQ(plain->count, fresh.count);
    EXPECT_EQ(plain->label, fresh.label);
    EXPECT_EQ(plain->tint, fresh.tint);
    EXPECT_EQ(plain->numbers, fresh.numbers);
    EXPECT_EQ(plain->mode, fresh.mode);
    EXPECT_FALSE(plain->target);

    auto* spark = scene->findTemplate("Spark");
    ASSERT_TRUE(spark);
    EXPECT_TRUE(spark->isTemplate());
    for (auto& r : scene->roots)
        EXPECT_TRUE(r->isTemplate()) << r->name();
    // Checks an object two levels down, since the loop above looks only at the roots.
    EXPECT_TRUE(root(*scene, "Holder")->findChild("Panel/Ok")->isTemplate());
    EXPECT_EQ(test::OrderProbe::created().size(), 0u) << "a prototype runs no lifecycle step";
}

TEST_F(SceneFile, TemplatesReferToTheirOwnPartsAndToOtherTemplates) {
    // Inside a template, a path starts with the template's own name and cannot leave it; another
    // template is reached only through the {"template": name} form. Burst comes after Diamond, so
    // this also covers a reference to a template that is read later.
    auto scene = parse(R"({
      "templates": [
        {"name": "Diamond", "components": [{"type": "KindsProbe", "target": "Diamond/Glow",
                                            "objects": ["Diamond", {"template": "Burst"}]}],
         "children": [{"name": "Glow", "components": [{"type": "Button"}]}]},
        {"name": "Burst", "components": [{"type": "KindsProbe", "button": "Burst/Glow"}],
         "children": [{"name": "Glow", "components": [{"type": "Button"}]}]}
      ]})");
    ASSERT_TRUE(scene);
    GameObject* diamond = scene->findTemplate("Diamond");
    GameObject* burst = scene->findTemplate("Burst");
    auto* d = diamond->GetComponent<KindsProbe>();
    EXPECT_EQ(d->target.get(), diamond->findChild("Glow"));
    ASSERT_EQ(d->objects.size(), 2u);
    EXPECT_EQ(d->objects[0].get(), diamond);
    EXPECT_EQ(d->objects[1].get(), burst); // a template named from inside another template
    // Same child names in two templates: each path stays inside its own template.
    EXPECT_EQ(burst->GetComponent<KindsProbe>()->button.get(),
              burst->findChild("Glow")->GetComponent<engine::Button>());
}

TEST_F(SceneFile, NoPrefixOfAValidFileCrashesOrPasses) {
    const std::string text = everyKind;
    // Prefixes that stop before this brace leave the outer object open, so each has to fail as a
    // syntax error, wherever the cut falls: in a string, in a number or before the first byte,
    // when n is 0.
    const std::size_t lastBrace = text.rfind('}');
    for (std::size_t n = 0; n < lastBrace; ++n) {
        auto r = engine::parseScene("cut.json", "cut", std::string_view(text).substr(0, n),
                                    test::sceneTestAssets());
        ASSERT_FALSE(r.scene) << "prefix of " << n << " bytes";
        ASSERT_NE(r.error.find("cut.json: JSON syntax error"), std::string::npos) << r.error;
    }
}

TEST_F(SceneFile, DamagedFilesEitherParseOrSayWhy) {
    const std::string text = everyKind;
    std::mt19937 rng(1234); // fixed: the same damage every run
    // Besides JSON's own punctuation this holds a control character and a byte that is never valid
    // in UTF-8, both of which a string in the file may end up containing.
    const std::string replacements = "{}[]\",:0a/#-.e \x01\xff";
    for (int round = 0; round < 1000; ++round) {
        std::string damaged = text;
        // Rounds take one, two and three hits in turn. A hit may put back the same character or
        // change only a label, so some damaged files still parse.
        for (int hits = 1 + round % 3; hits > 0; --hits)
            damaged[rng() % damaged.size()] = replacements[rng() % replacements.size()];
        auto r = engine::parseScene("bad.json", "bad", damaged, test::sceneTestAssets());
        // Exactly one of the two must hold: a scene without an error, or an error without a scene.
        // The comparison fails both for a silent failure and for a scene that comes with a
        // message.
        ASSERT_NE(r.scene == nullptr, r.error.empty()) << damaged;
        if (!r.scene) {
            ASSERT_EQ(r.error.rfind("bad.json: ", 0), 0u) << r.error;
        }
    }
}

TEST_F(SceneFile, DeeplyNestedJsonFailsWithoutTakingTheStack) {
    const int depth = 100000;
    // The brackets balance, so the text is well-formed JSON and only its depth is extreme. Code
    // that called itself once per level could run out of stack here, and the test would crash
    // instead of failing.
    std::string text = R"({"objects": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
    auto r = engine::parseScene("deep.json", "deep", text, test::sceneTestAssets());
    EXPECT_FALSE(r.scene);
    EXPECT_NE(r.error.find("deep.json: "), std::string::npos) << r.error;
}

// A scenes folder of its own for each test, removed afterwards.
class SceneFolder : public SceneFile {
protected:
    // The process id keeps test programs that run at the same time apart, and the counter does so
    // for tests within one process. The creation list is cleared here because earlier tests may
    // have filled it.
    SceneFolder() {
        folder = std::filesystem::temp_directory_path() /
                 ("tinct-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(folder);
        test::OrderProbe::created().clear();
    }
    ~SceneFolder() override {
        // With an error code, remove_all reports trouble without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reads it.
    void write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }

    std::filesystem::path folder;
};

TEST_F(SceneFolder, LoadCreatesObjectsInFileOrderAndReloadsFresh) {
    // The order sets the scene indices: Menu is 0, Level 1 and Broken 2.
    write("build.json", R"({"scenes": ["Menu", "Level", "Broken"]})");
    write("Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
    write("Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    write("Level.json", R"({"objects": [
        {"name": "First", "components": [{"type": "OrderProbe", "tag": "first"}],
         "children": [{"name": "Kid", "components": [{"type": "OrderProbe", "tag": "kid"}]}]},
        {"name": "Second", "components": [{"type": "OrderProbe", "tag": "second"},
                                         {"type": "KindsProbe", "target": "First/Kid", "mode": "Fast",
                                          "objects": [{"template": "Spark"}]}]},
        {"name": "Keeper", "survivesSceneLoad": true, "components": [{"type": "OrderProbe", "tag": "keeper"}]}],
      "templates": [{"name": "Spark", "components": [{"type": "OrderProbe", "tag": "spark"}]}]})");

    std::string error;
    auto build = engine::readBuildList(folder, error);
    ASSERT_EQ(build, (std::vector<std::string>{"Menu", "Level", "Broken"})) << error;

    engine::Engine e;
    e.setAssets(&test::sceneTestAssets());
    e.setSceneFolder(folder, build);
    ASSERT_EQ(e.loadSceneNow("Level"), "");
    EXPECT_EQ(e.activeSceneName(), "Level");
    EXPECT_EQ(e.activeSceneIndex(), 1);
    // Objects are created root by root, each parent before its children. "spark" is absent because
    // loading a scene makes no live copy of its templates.
    EXPECT_EQ(test::OrderProbe::created(), (std::vector<std::string>{"first", "kid", "second", "keeper"}));

    GameObject* first = e.find("First");
    GameObject* kid = e.find("First/Kid");
    GameObject* keeper = e.find("Keeper");
    ASSERT_TRUE(first && kid && keeper);
    EXPECT_FALSE(first->isTemplate());
    auto* k = e.find("Second")->GetComponent<KindsProbe>();
    EXPECT_EQ(k->target.get(), kid) << "a reference inside the scene points at the live copy";
    EXPECT_EQ(k->mode, test::ProbeMode::Fast) << "an enumeration setting reaches the live copy";
    // Unlike the reference to First/Kid, one to a template is not redirected to a copy: it still
    // points into the prototype, which the engine keeps.
    EXPECT_EQ(k->objects[0].get(), e.prototype("Level")->findTemplate("Spark"));

    // A scene that fails to parse leaves the current one as it was.
    error = e.loadSceneNow("Broken");
    EXPECT_NE(error.find("Broken.json: object 'A', component 'Nope': unknown component type"),
              std::string::npos)
        << error;
    // The same pointer shows that the old objects were kept, not destroyed and created again.
    EXPECT_EQ(e.find("First"), first);
    EXPECT_EQ(e.activeSceneName(), "Level");

    // The reload destroys First, so the raw pointer must not be used after it; the Ref turns empty
    // instead and can still be asked.
    engine::Ref<GameObject> oldFirst(first), oldKeeper(keeper);
    test::OrderProbe::created().clear();
    ASSERT_EQ(e.loadSceneNow("Level"), "");
    EXPECT_FALSE(oldFirst) << "the old scene's objects are gone";
    EXPECT_TRUE(oldKeeper.live()) << "a surviving object stays";
    EXPECT_NE(e.find("First"), nullptr);
    EXPECT_EQ(test::OrderProbe::created(), (std::vector<std::string>{"first", "kid", "second", "keeper"}));
    std::vector<std::string> rootNames;
    for (auto& r : e.roots())
        rootNames.push_back(r->name());
    // The survivor comes first, followed by the new objects in file order. The file's own Keeper
    // is created again beside it, so there are now two.
    EXPECT_EQ(rootNames, (std::vector<std::string>{"Keeper", "First", "Second", "Keeper"}));

    ASSERT_EQ(e.loadSceneNow("Menu"), "");
    rootNames.clear();
    for (auto& r : e.roots())
        rootNames.push_back(r->name());
    // Both Keepers survive this load as well and stay ahead of the new scene's root.
    EXPECT_EQ(rootNames, (std::vector<std::string>{"Keeper", "Keeper", "MenuRoot"}));
}

struct BuildListCase {
    const char* text; // null: no build.json at all
    const char* fragment;
};

TEST_F(SceneFolder, BrokenBuildListsSayWhy) {
    // Indices in the messages count from 0, so 'scenes[1]' is the second name. The last two rows
    // differ in where they fail: the long integer is read as a number and refused because a name
    // must be text, while 1e400 cannot be read at all and is reported by its place, column 13,
    // just after the bracket.
    const BuildListCase cases[] = {
        {nullptr, "build.json: no such file"},
        {R"({"scenes": ["A",]})", "build.json: JSON syntax error at line 1"},
        {R"(["A"])", "expected {\"scenes\": [names...]}"},
        {R"({"scenes": "A"})", "field 'scenes': expected a list of scene names"},
        {R"({"scenes": []})", "the build lists no scene"},
        {R"({"scenes": ["A", 2]})", "field 'scenes[1]': expected a text"},
        {R"({"scenes": ["A", ""]})", "field 'scenes[1]': a scene name must not be empty"},
        {R"({"scenes": ["A", "B", "A"]})", "field 'scenes[2]': scene 'A' is listed twice"},
        {R"({"scenes": ["A"], "first": "A"})", "unknown key 'first'"},
        // A name is <folder>/<name>.json: it must not lead out of the scenes folder.
        {R"({"scenes": ["A", "../A"]})",
         "field 'scenes[1]': scene '../A' is not a file of the scenes folder"},
        {R"({"scenes": ["levels/../../A"]})", "scene 'levels/../../A' is not a file of the scenes folder"},
        {R"({"scenes": ["/tmp/A"]})", "field 'scenes[0]': scene '/tmp/A' is not a file of the scenes folder: "
                                      "the name is an absolute path"},
        {R"({"scenes": ["levels//A"]})", "empty part"},
        {R"({"scenes": ["./A"]})", "a '.' part"},
        {R"({"scenes": ["..\\A"]})", "backslash"},
        {R"({"scenes": ["A\u0000B"]})", "NUL"},
        // A file no scene folder holds.
        {R"({"scenes": ["A", 99999999999999999999999]})", "field 'scenes[1]': expected a text"},
        {R"({"scenes": [1e400]})", "build.json: number too large at line 1, column 13: 1e400"},
    };
    for (const auto& c : cases) {
        // The cases share one folder, so the previous file has to go first or the case without a
        // build.json would find it. Removing a file that is not there is no error.
        std::filesystem::remove(folder / "build.json");
        if (c.text) write("build.json", c.text);
        // Declared inside the loop, so a message from the previous case cannot satisfy this one.
        std::string error;
        // An empty list is how readBuildList signals failure, which is why a build without scenes
        // counts as an error too.
        EXPECT_TRUE(engine::readBuildList(folder, error).empty()) << c.fragment;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
}

} // namespace
