// componentAs answers as dynamic_cast does, for every pair of a component's class and the class
// asked for, the first time and every time after (when the answer comes from the class's table).

#include "Probe.h"

#include "engine/ComponentCast.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

namespace {

using engine::Component;
using test::Probe;

class CastMarker : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<CastMarker>&) {}
};

// Derives from a registered class, registered under a name of its own.
class LoudProbe : public Probe {
public:
    static void Describe(engine::ClassBuilder<LoudProbe>&) {}
};

class ComponentCast : public ::testing::Test, public test::EngineFixture {
protected:
    ComponentCast() {
        engine::classes().add<CastMarker>("CastMarker");
        engine::classes().add<LoudProbe>("LoudProbe");
    }
};

template <class T> void expectAsDynamicCast(Component* c, const char* what) {
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_EQ(engine::componentAs<T>(c), dynamic_cast<T*>(c))
            << what << ", asked " << ask + 1 << " times";
}

TEST_F(ComponentCast, AnswersAsDynamicCastForEveryPair) {
    engine::GameObject* obj = engine.CreateObject("Obj");
    Component* probe = obj->AddComponent<Probe>();
    Component* marker = obj->AddComponent<CastMarker>();
    Component* loud = obj->AddComponent<LoudProbe>();
    ASSERT_TRUE(probe && marker && loud);
    // Asked in both orders across the classes, so no answer is one left by another class.
    expectAsDynamicCast<LoudProbe>(probe, "a probe as a loud one");
    expectAsDynamicCast<Probe>(loud, "a loud probe as a probe");
    expectAsDynamicCast<Probe>(probe, "a probe as a probe");
    expectAsDynamicCast<LoudProbe>(loud, "a loud probe as itself");
    expectAsDynamicCast<CastMarker>(probe, "a probe as a marker");
    expectAsDynamicCast<Probe>(marker, "a marker as a probe");
    expectAsDynamicCast<Component>(marker, "a marker as a component");
    EXPECT_EQ(obj->GetComponent<Probe>(), probe);
    EXPECT_EQ(obj->GetComponent<LoudProbe>(), loud);
    EXPECT_EQ(obj->GetComponent<CastMarker>(), marker);
}

TEST_F(ComponentCast, AComponentOfNoRegisteredClassIsAskedEachTime) {
    LoudProbe unregistered; // made directly: it has no class table
    ASSERT_EQ(unregistered.klass(), nullptr);
    expectAsDynamicCast<Probe>(&unregistered, "made directly, as a probe");
    expectAsDynamicCast<CastMarker>(&unregistered, "made directly, as a marker");
    EXPECT_EQ(engine::componentAs<Probe>(static_cast<Component*>(nullptr)), nullptr);
}

} // namespace
