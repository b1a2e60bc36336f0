// The engine keeps its list of live components, and each class's list, from one change of the
// scene tree to the next: after every kind of change they must equal a fresh walk of the tree, in
// its order, and a frame step must see exactly what the frame before it left.

#include "Probe.h"

#include "engine/MemoryAssetSource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Component;
using engine::GameObject;
using test::Probe;
using Journal = std::vector<std::string>;

// A second class, so two classes' lists are kept side by side.
class Marker : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<Marker>&) {}
};

// Destroys the object named by its field when it is created, as a scene's own step may.
class Destroyer : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<Destroyer>& c) { c.field("victim", &Destroyer::victim); }
    std::string victim;
    void Awake() override {
        if (GameObject* obj = engine::Engine::current().find(victim)) engine::Destroy(obj);
    }
};

void walk(const GameObject& obj, std::vector<Component*>& out) {
    for (auto& c : obj.components())
        out.push_back(c.get());
    for (std::size_t i = 0; i < obj.childCount(); ++i)
        walk(*obj.child(i), out);
}

// What the lists must hold: the tree walked now, depth first in scene order.
std::vector<Component*> walkTree(const engine::Engine& engine) {
    std::vector<Component*> out;
    for (auto& r : engine.roots())
        walk(*r, out);
    return out;
}

template <class T> std::vector<T*> walkClass(const engine::Engine& engine) {
    std::vector<T*> out;
    for (Component* c : walkTree(engine))
        if (auto* t = dynamic_cast<T*>(c); t && !t->isDestroyed()) out.push_back(t);
    return out;
}

class ComponentList : public ::testing::Test, public test::EngineFixture {
protected:
    ComponentList() {
        engine::classes().add<Marker>("Marker");
        engine::classes().add<Destroyer>("Destroyer");
        engine.setAssets(&assets);
    }
    void expectListsMatchTheTree(const std::string& after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(engine.allComponents(), walkTree(engine));
        EXPECT_EQ(engine.findAll<Probe>(), walkClass<Probe>(engine));
        EXPECT_EQ(engine.findAll<Marker>(), walkClass<Marker>(engine));
    }
    engine::MemoryAssetSource assets;
};

TEST_F(ComponentList, FollowsEveryChangeOfTheTree) {
    auto first = std::make_unique<GameObject>("First");
    probe(*first, "a");
    probe(*child(*first, "Kid"), "b");
    GameObject* a = engine.adopt(std::move(first));
    auto second = std::make_unique<GameObject>("Second");
    probe(*second, "c");
    GameObject* c = engine.adopt(std::move(second));
    // Asked for once here, so every later check sees a list kept across a change, not a first one.
    expectListsMatchTheTree("two roots adopted");

    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a component added to a live object", [&] { a->AddComponent<Marker>(); }},
        {"an object made under the first root",
         [&] { engine.CreateObject("Late", a)->AddComponent<Probe>(); }},
        {"a clone under the second root", [&] { engine.Instantiate(*a->child(0), c); }},
        {"the first root's child moved under the second", [&] { a->child(0)->setParent(c); }},
        {"a child made a root", [&] { c->child(0)->setParent(nullptr); }},
        {"an object destroyed (not yet swept)", [&] { engine::Destroy(engine.find("Second/Kid")); }},
        {"a frame that sweeps it away", [&] { frames(1); }},
        {"a root destroyed and swept",
         [&] {
             engine::Destroy(c);
             frames(1);
         }},
    };
    for (const Change& change : changes) {
        change.make();
        expectListsMatchTheTree(change.name);
    }
    EXPECT_EQ(engine.find("Second"), nullptr);
}

TEST_F(ComponentList, AFrameSeesWhatItsStepsAddAndDestroyFromTheNextStepOn) {
    auto root = std::make_unique<GameObject>("Root");
    Probe* a = probe(*root, "a");
    Probe* b = probe(*child(*root, "B"), "b");
    probe(*child(*root, "C"), "c");
    engine.adopt(std::move(root));
    frames(1);
    take();

    GameObject* made = nullptr;
    a->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        // Destroyed now: its Update, later in this frame, does not run.
        engine::Destroy(engine.find("Root/C"));
        made = engine.CreateObject("Made", self.gameObject());
        made->AddComponent<Probe>()->tag = "made";
        EXPECT_EQ(engine.findAll<Probe>().size(), 3u) << "the destroyed one is not found, the new one is";
    };
    b->onUpdate = [&](Probe&) {
        EXPECT_EQ(engine.find("Root/C"), nullptr);
        EXPECT_NE(engine.find("Root/Made"), nullptr);
    };
    frames(1);
    // The new one is created at once, before its tag is set.
    EXPECT_EQ(take(),
              (Journal{"a.Update", "?.Awake", "?.OnEnable", "b.Update", "c.OnDisable", "c.OnDestroy"}));
    expectListsMatchTheTree("the frame swept the destroyed one");

    // The new one starts and updates in the next frame, in its place in the tree: under Root,
    // after B and C's place.
    b->onUpdate = nullptr;
    frames(1);
    EXPECT_EQ(take(), (Journal{"made.Start", "a.Update", "b.Update", "made.Update"}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(engine.findAll<Probe>().back(), made->GetComponent<Probe>());
}

TEST_F(ComponentList, AnObjectDestroyedWhileTheSceneLoadsIsNeverFound) {
    ASSERT_EQ(engine.addScene("Level", R"({"objects": [
        {"name": "Victim", "components": [{"type": "Probe", "tag": "victim"}, {"type": "Marker"}]},
        {"name": "Keeper", "components": [{"type": "Probe", "tag": "keeper"}]},
        {"name": "Killer", "components": [{"type": "Destroyer", "victim": "Victim"}]}]})"),
              "");
    ASSERT_EQ(engine.loadSceneNow("Level"), "");
    ASSERT_EQ(engine.findAll<Probe>().size(), 1u);
    EXPECT_EQ(engine.findAll<Probe>().front()->tag, "keeper");
    EXPECT_TRUE(engine.findAll<Marker>().empty());
    EXPECT_EQ(engine.find("Victim"), nullptr);
    frames(1);
    expectListsMatchTheTree("the first frame swept it");
    for (Component* c : engine.allComponents())
        EXPECT_NE(c->gameObject()->name(), "Victim");

    // Loaded again: the old scene's components are gone from every list, the new ones are there.
    const engine::Ref<Probe> before(engine.findAll<Probe>().front());
    engine.LoadScene("Level");
    frames(1);
    expectListsMatchTheTree("the scene loaded again");
    EXPECT_FALSE(before) << "the old scene's keeper is gone";
    ASSERT_EQ(engine.findAll<Probe>().size(), 1u);
    EXPECT_EQ(engine.findAll<Probe>().front()->tag, "keeper");
}

} // namespace
