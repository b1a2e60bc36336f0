// The two self-removing components: nothing happens until the scene calls them, then their
// object goes at the end of the frame. The level-complete burst ends itself this way (in the game's
// own scene: tests/app, ShellScenesTest).

#include "support/ShellFixture.h"

#include "engine/components/ParticleSystem.h"

namespace {

using shelltest::ShellFixture;

// Checks components that destroy their own object, first through a direct call by name and then in
// the game's own burst effect. The tests hold engine references, which read false once their
// object is gone, so removal can be watched frame by frame. An object must outlive the call itself
// and vanish only when that frame has run.
class SelfRemoval : public ShellFixture {};

TEST_F(SelfRemoval, RemovesItsObjectWithItsChildrenOnlyWhenCalled) {
    struct Case {
        const char* type;
        const char* op;
    };
    const Case cases[] = {{"SelfDestroy", "DestroySelf"}, {"DestroyFader", "DestroyFadingObj"}};
    int sceneNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string name = "Removal" + std::to_string(sceneNumber++);
        addScene(name, std::string(R"({"objects": [
            {"name": "Keep"},
            {"name": "Gone", "components": [{"type": ")") +
                           c.type + R"("}], "children": [{"name": "Child"}]}]})");
        load(name);
        engine::Ref<engine::GameObject> gone = &object("Gone");
        engine::Ref<engine::GameObject> child = &object("Gone/Child");
        frames(10);
        ASSERT_TRUE(gone) << "being enabled removed it";
        // Switching off and on again enables the component a second time, which must not count as
        // the call.
        gone->SetActive(false);
        gone->SetActive(true);
        frame();
        ASSERT_TRUE(gone) << "a second enable removed it";

        gone->components().front()->Call(c.op);
        EXPECT_TRUE(gone) << "removed before the end of the frame";
        frame();
        EXPECT_FALSE(gone);
        EXPECT_FALSE(child);
        // A separate root object, showing that the removal stays within the called object's own
        // tree.
        EXPECT_TRUE(engine.find("Keep"));
    }
}

} // namespace
