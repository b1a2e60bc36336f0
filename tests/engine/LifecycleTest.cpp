// Order of the lifecycle steps: creation, enable, start, frame steps, taps, disable, destruction.

#include "Probe.h"

#include <gtest/gtest.h>

using engine::GameObject;
using test::Probe;
using Journal = std::vector<std::string>;

namespace {

// Probes write "tag.Step" lines into one shared journal. take() returns what has gathered and
// empties it, so each check covers just the steps since the previous take(). Several tests call it
// once without a check to drop the creation and start lines.
class Lifecycle : public ::testing::Test, public test::EngineFixture {};

TEST_F(Lifecycle, CreationAndEnableInTreeOrderThenStartBeforeFirstUpdate) {
    auto root = std::make_unique<GameObject>("Root");
    probe(*root, "a");
    GameObject* kid = child(*root, "Kid");
    probe(*kid, "b");
    GameObject* hidden = child(*root, "Hidden");
    hidden->SetActive(false);
    probe(*hidden, "c");
    // Adopting a tree runs creation and enable at once, without a frame. Each object gets both
    // steps before the next object gets its first, and the inactive one is skipped.
    engine.adopt(std::move(root));

    EXPECT_EQ(take(), (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    frames(1);
    EXPECT_EQ(take(), (Journal{"a.Start", "b.Start", "a.Update", "b.Update"}));
    frames(1);
    EXPECT_EQ(take(), (Journal{"a.Update", "b.Update"}));

    // An inactive object is created when it first becomes active, and started on the next frame.
    hidden->SetActive(true);
    EXPECT_EQ(take(), (Journal{"c.Awake", "c.OnEnable"}));
    frames(1);
    // c comes last in the tree, yet its Start precedes a.Update: pending starts are finished
    // before the frame's first update.
    EXPECT_EQ(take(), (Journal{"c.Start", "a.Update", "b.Update", "c.Update"}));

    // Enable runs each time it becomes active again; creation and start only once.
    hidden->SetActive(false);
    hidden->SetActive(true);
    frames(1);
    EXPECT_EQ(take(), (Journal{"c.OnDisable", "c.OnEnable", "a.Update", "b.Update", "c.Update"}));
}

// Writes what the probe it watches has done by the end of each frame.
class LateWatcher : public engine::Component {
public:
    // Registration needs a description, but this class has no settings or named operations to
    // offer.
    static void Describe(engine::ClassBuilder<LateWatcher>&) {}
    void Update() override { Probe::journal().push_back("watcher.Update"); }
    void LateUpdate() override { Probe::journal().push_back("watcher.LateUpdate"); }
};

TEST_F(Lifecycle, LateUpdateRunsAfterTheFramesTimedCallsAndOnlyWhileRunning) {
    engine::classes().add<LateWatcher>("LateWatcher");
    auto root = std::make_unique<GameObject>("Root");
    Probe* a = probe(*root, "a");
    GameObject* watched = child(*root, "Watcher");
    // Attached before the tree is adopted, so the watcher goes live together with the probe.
    engine::BuildAccess::attach(*watched, *engine::classes().find("LateWatcher"), true);
    engine.adopt(std::move(root));
    frames(1);
    take();

    // A delay of zero does not call at once. Ping runs within the next frame, after all updates
    // and before the late updates.
    a->Invoke("Ping", 0);
    frames(1);
    EXPECT_EQ(take(), (Journal{"a.Update", "watcher.Update", "a.Ping", "watcher.LateUpdate"}));
    watched->SetActive(false);
    frames(1);
    // The watcher overrides no disable step, so its deactivation leaves no line; only the missing
    // updates show it.
    EXPECT_EQ(take(), (Journal{"a.Update"}));
}

// A class with a step of its own at the start of every frame, and no object of it anywhere. It
// writes only while a test listens: the registry is the process's, and other tests run after.
class Inbox : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<Inbox>& c) { c.frameStart(&Inbox::TakeIn); }
    static void TakeIn() {
        if (listening) Probe::journal().push_back("inbox.FrameStart");
    }
    static inline bool listening = false;
};

TEST_F(Lifecycle, AClassFrameStartStepRunsFirstInEveryFrameWithNoObjectOfTheClass) {
    engine::classes().add<Inbox>("Inbox");
    engine::classes().add<Inbox>("Inbox"); // registered again: still one step a frame
    Inbox::listening = true;
    auto root = std::make_unique<GameObject>("Root");
    probe(*root, "a");
    GameObject* tapped = engine.adopt(std::move(root));
    take();
    frames(1);
    engine.queueTap(tapped);
    frames(1);
    Inbox::listening = false;
    EXPECT_EQ(take(), (Journal{"inbox.FrameStart", "a.Start", "a.Update", "inbox.FrameStart", "a.OnTap",
                               "a.Update"}));
}

TEST_F(Lifecycle, ParentDeactivationDisablesChildrenAndStopsTheirFrameSteps) {
    auto root = std::make_unique<GameObject>("Root");
    GameObject* kid = child(*root, "Kid");
    probe(*kid, "k");
    GameObject* rootRaw = engine.adopt(std::move(root));
    frames(1);
    take();

    rootRaw->SetActive(false);
    // The kid's own flag stays true. It is inactive only through its parent, so it would come back
    // with it.
    EXPECT_TRUE(kid->activeSelf());
    EXPECT_FALSE(kid->activeInHierarchy());
    frames(2);
    // Two frames pass, but disabling is reported once and no update follows.
    EXPECT_EQ(take(), (Journal{"k.OnDisable"}));
}

TEST_F(Lifecycle, AllCreationStepsOfALoadRunBeforeAnyStart) {
    // A registry created first is published before the other objects' creation steps.
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const char* tag : {"registry", "user"}) {
        roots.push_back(std::make_unique<GameObject>(tag));
        probe(*roots.back(), tag);
    }
    // Each adopt runs that root's creation steps straight away. The starts wait for the first
    // frame, when every root is already in place.
    for (auto& r : roots)
        engine.adopt(std::move(r));
    frames(1);
    EXPECT_EQ(take(), (Journal{"registry.Awake", "registry.OnEnable", "user.Awake", "user.OnEnable",
                               "registry.Start", "user.Start", "registry.Update", "user.Update"}));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndSkipsTheRestOfIt) {
    auto a = std::make_unique<GameObject>("A");
    Probe* pa = probe(*a, "a");
    auto b = std::make_unique<GameObject>("B");
    probe(*b, "b");
    // Update order among roots follows the order of adoption, not of construction, so adopting b
    // first makes it run before a.
    GameObject* bRaw = engine.adopt(std::move(b));
    engine.adopt(std::move(a));
    engine::Ref<GameObject> bRef(bRaw);
    frames(1);
    take();

    // a runs after b here, so b's own step has run this frame; a destroys b, and a itself.
    pa->onUpdate = [&](Probe& self) {
        engine.Destroy(bRaw);
        engine.Destroy(self.gameObject());
        EXPECT_TRUE(bRef) << "still there until the end of the frame";
        // The object is marked at once, although the reference still reaches it until the frame
        // ends.
        EXPECT_TRUE(bRef->isDestroyed());
    };
    frames(1);
    // Objects go in the order of the Destroy calls, each one disabled before it is destroyed.
    EXPECT_EQ(take(),
              (Journal{"b.Update", "a.Update", "b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(bRef) << "a reference reads null once its object is gone";
    EXPECT_TRUE(engine.roots().empty());
    frames(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildren) {
    auto root = std::make_unique<GameObject>("Root");
    GameObject* kid = child(*root, "Kid");
    probe(*kid, "k");
    GameObject* r = engine.adopt(std::move(root));
    engine::Ref<GameObject> kidRef(kid);
    take();
    // Only the root is named here; the kid must get its own disable and destroy steps through it.
    engine.Destroy(r);
    frames(1);
    EXPECT_EQ(take(), (Journal{"k.OnDisable", "k.OnDestroy"}));
    EXPECT_FALSE(kidRef);
}

TEST_F(Lifecycle, TapsReachOnlyActiveObjectsAtTheStartOfTheNextFrame) {
    auto a = std::make_unique<GameObject>("A");
    probe(*a, "a");
    GameObject* obj = engine.adopt(std::move(a));
    frames(1);
    take();

    engine.queueTap(obj);
    frames(1);
    // The tap waited in the queue and is delivered ahead of the frame's updates.
    EXPECT_EQ(take(), (Journal{"a.OnTap", "a.Update"}));

    obj->SetActive(false);
    take();
    // The target is inactive when the frame begins, so the tap is dropped without an OnTap.
    engine.queueTap(obj);
    frames(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, ObjectsMadeDuringAFrameStartOnTheNextOne) {
    auto spawner = std::make_unique<GameObject>("Spawner");
    Probe* p = probe(*spawner, "s");
    engine.adopt(std::move(spawner));
    frames(1);
    take();
    bool once = false;
    p->onUpdate = [&](Probe&) {
        // The hook runs in every update, so without this guard the second frame would make another
        // object and add its lines to the journal.
        if (once) return;
        once = true;
        GameObject* made = engine.CreateObject("Made");
        made->AddComponent<Probe>(); // created at once, under the default tag
    };
    frames(1);
    // The new object is created and enabled in the middle of the frame, but gets neither Start nor
    // Update until the next one.
    EXPECT_EQ(take(), (Journal{"s.Update", "?.Awake", "?.OnEnable"}));
    frames(1);
    EXPECT_EQ(take(), (Journal{"?.Start", "s.Update", "?.Update"}));
}

TEST_F(Lifecycle, CloneCopiesSettingsChildrenAndRedirectsInnerReferences) {
    GameObject* out = engine.CreateObject("Outside");

    // A template whose root probe points at its own child and at the child's probe, and whose
    // child's probe points outside the template.
    GameObject original("Template");
    // Lives on the stack and is never adopted, so its own probes write nothing: the lines taken
    // below come from the copy alone.
    original.setLocalScale({2, 2, 2});
    GameObject* inner = child(original, "Inner");
    inner->setLocalPosition({1, 2, 3});
    inner->SetActive(false);
    Probe* top = probe(original, "t");
    Probe* low = probe(*inner, "i");
    top->target = inner;
    top->peer = low;
    low->target = out;

    GameObject* copy = engine.Instantiate(original, out);
    EXPECT_EQ(take(), (Journal{"t.Awake", "t.OnEnable"})) << "the inactive child is not created yet";
    ASSERT_EQ(copy->childCount(), 1u);
    GameObject* copiedInner = copy->child(0);
    EXPECT_EQ(copiedInner->name(), "Inner");
    EXPECT_FALSE(copiedInner->activeSelf());
    EXPECT_EQ(copiedInner->localPosition(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(copy->localScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(copy->parent(), out);

    auto* copiedTop = copy->GetComponent<Probe>();
    auto* copiedLow = copiedInner->GetComponent<Probe>();
    EXPECT_EQ(copiedTop->tag, "t");
    EXPECT_EQ(copiedTop->target.get(), copiedInner) << "inner reference follows the copy";
    EXPECT_EQ(copiedTop->peer.get(), copiedLow);
    // The outside object is not part of the cloned tree, so there is no copy to redirect this
    // reference to.
    EXPECT_EQ(copiedLow->target.get(), out) << "outer reference is kept";
    EXPECT_EQ(top->target.get(), inner) << "the original is untouched";
}

TEST_F(Lifecycle, WorldPositionFollowsParentsScaleAndRotation) {
    GameObject* parent = engine.CreateObject("P");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalScale({2, 2, 1});
    parent->setLocalRotation(90);
    GameObject* kid = engine.CreateObject("K", parent);
    kid->setLocalPosition({1, 0, 0});
    // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10,
    // 0), giving (10, 2).
    engine::Vec3 w = kid->worldPosition();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // Setting a world position runs that chain backwards: (4, 6) less the parent's place is (-6,
    // 6), turned back it is (6, 6), and halved it is the local point (3, 3).
    kid->setWorldPosition({4, 6, 0});
    engine::Vec3 back = kid->worldPosition();
    EXPECT_NEAR(back.x, 4, 1e-5);
    EXPECT_NEAR(back.y, 6, 1e-5);
}

// The draw list maps an item's four corners in one walk up the parents: the very same sums, to
// the last bit, as mapping each corner on its own.
TEST_F(Lifecycle, ManyPointsMapToTheWorldExactlyAsEachOnItsOwn) {
    GameObject* top = engine.CreateObject("Top");
    top->setLocalPosition({0.3f, -1.7f, 0});
    top->setLocalScale({1.5f, 0.75f, 1});
    top->setLocalRotation(33);
    GameObject* middle = engine.CreateObject("Middle", top);
    middle->setLocalPosition({12.25f, 3.1f, 0});
    GameObject* leaf = engine.CreateObject("Leaf", middle);
    leaf->setLocalScale({-0.4f, 2.2f, 1});
    leaf->setLocalRotation(-117.5f);
    leaf->setLocalPosition({-0.01f, 7.7f, 0.5f});

    std::vector<engine::Vec3> points = {{0, 0, 0}, {1.1f, -2.3f, 0}, {-333.3f, 0.07f, 1}, {5e-4f, 9e3f, 0}};
    const std::vector<engine::Vec3> given = points;
    leaf->localToWorld(points);
    for (std::size_t i = 0; i < given.size(); ++i) {
        const engine::Vec3 alone = leaf->localToWorld(given[i]);
        EXPECT_EQ(points[i].x, alone.x) << i;
        EXPECT_EQ(points[i].y, alone.y) << i;
        EXPECT_EQ(points[i].z, alone.z) << i;
    }
}

} // namespace
