// Where a finger's tap goes: the topmost control under it, else the topmost collider, else
// nothing; controls that cannot be pressed still shield what lies below them.

#include "engine/Pointer.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes presses (through a control's binding) and taps (on its own object's collider).
class PointerProbe : public engine::Component {
public:
    // The scene texts built below reach this class through these strings: collider() sets "tag"
    // and control() binds its onClick to "Hit". A name changed here must change in the builders
    // too.
    static void Describe(engine::ClassBuilder<PointerProbe>& c) {
        c.field("tag", &PointerProbe::tag).op("Hit", &PointerProbe::Hit);
    }
    // One list serves all probes, because the scene loader creates them and the tests hold no
    // pointers to them. It outlives scenes and engines, so entries stay until they are cleared.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string tag;
    void Hit(std::string control) { journal().push_back("press " + control); }
    void OnTap() override { journal().push_back("tap " + tag); }
};

// A control on the canvas: an Image box with a Button that presses the probe with its name.
std::string control(const std::string& name, int x, int y, int w, int h, const std::string& buttonExtra = "",
                    const std::string& objectExtra = "", const std::string& children = "") {
    // buttonExtra lands inside the Button's braces and objectExtra inside the object's own, so
    // each must start with a comma. children is the inside of a list and takes no leading comma.
    // Left empty, all three still give valid JSON.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0])" + objectExtra + R"(, "components": [{"type": "Image", "size": [)" + std::to_string(w) +
           ", " + std::to_string(h) + R"(]}, {"type": "Button")" + buttonExtra +
           R"(, "onClick": [{"target": "Probe", "component": "PointerProbe", "op": "Hit", "arg": ")" + name +
           R"("}]}], "children": [)" + children + "]}";
}

std::string picture(const std::string& name, int x, int y, int w, int h) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "Image", "size": [)" + std::to_string(w) + ", " +
           std::to_string(h) + "]}]}";
}

// A tap area in the world, with a sprite at the given drawing order.
std::string collider(const std::string& name, float x, float y, float size, int order,
                     const std::string& extra = "") {
    // Position and size are in world units. extra goes into the Collider's braces alone, so
    // "enabled": false there switches off the tap area and leaves the sprite on. The probe on the
    // same object carries its name as tag.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "SpriteRenderer", "sprite": "square", "sortingOrder": )" +
           std::to_string(order) + R"(}, {"type": "Collider", "size": [)" + std::to_string(size) + ", " +
           std::to_string(size) + "]" + extra + R"(}, {"type": "PointerProbe", "tag": ")" + name + R"("}]})";
}

// The scale of 0.01 makes 100 canvas points equal one world unit, which lets the cases lay
// controls and colliders over each other.
std::string canvas(const std::string& name, int order, const std::string& children) {
    return R"({"name": ")" + name +
           R"(", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas", "sortingOrder": )" +
           std::to_string(order) + R"(}], "children": [)" + children + "]}";
}

// Canvas point (x, y) as a logical screen point.
engine::Vec2 logical(float x, float y) {
    // The canvas centre is logical (540, 960). Canvas y grows upwards and logical y downwards,
    // hence the minus: (400, 800) becomes (940, 160).
    return {540 + x, 960 - y};
}

class PointerTest : public ::testing::Test {
protected:
    // Scene texts name the class as "PointerProbe", so it must be registered before the first one
    // is loaded.
    static void SetUpTestSuite() { engine::classes().add<PointerProbe>("PointerProbe"); }
    void SetUp() override {
        assets.addBlankSprite("square", 100, 100);
        engine.setAssets(&assets);
        PointerProbe::journal().clear();
    }
    // Loads the scene, taps at the point, and returns what reached the probes in the next frame.
    std::vector<std::string> tapAt(const std::string& objects, engine::Vec2 point) {
        // The scene gets the Probe object that the controls bind to, followed by a comma and the
        // caller's objects, so objects must not be empty. Each call adds and loads "T" again,
        // which lets one test run many cases on one engine.
        PointerProbe::journal().clear();
        EXPECT_EQ(
            engine.addScene(
                "T",
                R"({"objects": [{"name": "Probe", "components": [{"type": "PointerProbe", "tag": "probe"}]}, )" +
                    objects + "]}"),
            "");
        EXPECT_EQ(engine.loadSceneNow("T"), "");
        engine.step();
        // Drops whatever the load and the first frame wrote, so the result holds only what the tap
        // caused.
        PointerProbe::journal().clear();
        engine::Pointer::tap(engine, point);
        engine.step();
        return PointerProbe::journal();
    }

    // Declared before the engine, which was given its address, so that it is destroyed after the
    // engine.
    engine::MemoryAssetSource assets;
    engine::Engine engine;
};

using Journal = std::vector<std::string>;

TEST_F(PointerTest, TheTopmostControlTakesTheTapAndShieldsWhatIsBelow) {
    struct Case {
        const char* what;
        std::string objects;
        engine::Vec2 at;
        Journal expected;
    };
    // Four world units are 400 canvas points, so this reaches 200 points from the centre. A tap at
    // (120, 0) is inside it but outside a control 100 wide, which ends at 50.
    const std::string under = collider("Dipper", 0, 0, 4, 0);
    // The points follow from the boxes, which are centred on their positions. A covers x from -100
    // to 100 and B, at 50, from -50 to 150: 60 is in both, -90 only in A. The child reaches 50
    // from the centre and its parent 200, so (150, 150) meets the parent alone. The label at 100
    // covers 0 to 200, so 180 is on it and well outside Ok, which ends at 50.
    const Case cases[] = {
        {"later sibling over earlier",
         canvas("UI", 0, control("A", 0, 0, 200, 200) + ", " + control("B", 50, 0, 200, 200)),
         logical(60, 0),
         {"press B"}},
        {"only the earlier one there",
         canvas("UI", 0, control("A", 0, 0, 200, 200) + ", " + control("B", 50, 0, 200, 200)),
         logical(-90, 0),
         {"press A"}},
        {"child over its parent",
         canvas("UI", 0, control("Parent", 0, 0, 400, 400, "", "", control("Child", 0, 0, 100, 100))),
         logical(10, 10),
         {"press Child"}},
        {"parent around its child",
         canvas("UI", 0, control("Parent", 0, 0, 400, 400, "", "", control("Child", 0, 0, 100, 100))),
         logical(150, 150),
         {"press Parent"}},
        {"not interactable on top: nothing, not even below",
         canvas("UI", 0,
                control("A", 0, 0, 200, 200) + ", " +
                    control("B", 0, 0, 200, 200, R"(, "interactable": false)")) +
             ", " + under,
         logical(0, 0),
         {}},
        {"inactive on top lets it through",
         canvas("UI", 0,
                control("A", 0, 0, 200, 200) + ", " +
                    control("B", 0, 0, 200, 200, "", R"(, "active": false)")),
         logical(0, 0),
         {"press A"}},
        {"switched-off button lets it through",
         canvas("UI", 0,
                control("A", 0, 0, 200, 200) + ", " + control("B", 0, 0, 200, 200, R"(, "enabled": false)")),
         logical(0, 0),
         {"press A"}},
        {"a picture without a button lets it through",
         canvas("UI", 0, control("A", 0, 0, 200, 200) + ", " + picture("Cover", 0, 0, 1080, 1920)),
         logical(0, 0),
         {"press A"}},
        {"an icon on a control is part of it",
         canvas("UI", 0, control("Home", 0, 0, 100, 100, "", "", picture("Icon", 0, 0, 60, 60))),
         logical(10, 10),
         {"press Home"}},
        {"a label sticking out of its control still presses it",
         canvas("UI", 0, control("Ok", 0, 0, 100, 100, "", "", picture("Label", 100, 0, 200, 50))),
         logical(180, 0),
         {"press Ok"}},
        {"a picture on a control that cannot be pressed shields",
         canvas("UI", 0,
                control("A", 0, 0, 300, 300) + ", " +
                    control("B", 0, 0, 100, 100, R"(, "interactable": false)", "",
                            picture("Icon", 0, 0, 60, 60))),
         logical(0, 0),
         {}},
        {"a control over a collider",
         under + ", " + canvas("UI", 0, control("A", 0, 0, 200, 200)),
         logical(0, 0),
         {"press A"}},
        {"beside the control, the collider",
         under + ", " + canvas("UI", 0, control("A", 0, 0, 100, 100)),
         logical(120, 0),
         {"tap Dipper"}},
        {"the canvas of higher order on top, though earlier",
         canvas("High", 1, control("H", 0, 0, 200, 200)) + ", " +
             canvas("Low", 0, control("L", 0, 0, 200, 200)),
         logical(0, 0),
         {"press H"}},
        {"empty space", canvas("UI", 0, control("A", 0, 0, 100, 100)), logical(400, 800), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tapAt(c.objects, c.at), c.expected) << c.what;
}

TEST_F(PointerTest, TheTopmostColliderTakesTheTap) {
    struct Case {
        const char* what;
        std::string objects;
        engine::Vec2 world;
        Journal expected;
    };
    // A collider of size 2 at 0 covers -1 to 1, and one at 0.5 covers -0.5 to 1.5, so 0.4 is in
    // both and the order must decide. In the fourth case 2.5 is only in Low, which covers 1 to 3.
    // The switched-off collider has order 9 against 1, so it would win if it still counted.
    const Case cases[] = {
        {"higher drawing order wins",
         collider("High", 0, 0, 2, 5) + ", " + collider("Low", 0.5f, 0, 2, 1),
         {0.4f, 0},
         {"tap High"}},
        {"higher drawing order wins, in either scene order",
         collider("Low", 0, 0, 2, 1) + ", " + collider("High", 0.5f, 0, 2, 5),
         {0.4f, 0},
         {"tap High"}},
        {"equal orders: the later one",
         collider("First", 0, 0, 2, 3) + ", " + collider("Second", 0.5f, 0, 2, 3),
         {0.4f, 0},
         {"tap Second"}},
        {"outside the upper one",
         collider("High", 0, 0, 2, 5) + ", " + collider("Low", 2, 0, 2, 1),
         {2.5f, 0},
         {"tap Low"}},
        {"a switched-off collider is not there",
         collider("Off", 0, 0, 2, 9, R"(, "enabled": false)") + ", " + collider("On", 0, 0, 2, 1),
         {0, 0},
         {"tap On"}},
        {"no collider there", collider("Far", 4, 4, 1, 0), {0, 0}, {}},
    };
    // World units become canvas points by the factor 100, then logical ones: 0.4 gives 40, which
    // is logical x 580.
    for (const auto& c : cases)
        EXPECT_EQ(tapAt(c.objects, logical(c.world.x * 100, c.world.y * 100)), c.expected) << c.what;
}

TEST_F(PointerTest, ATapIsDeliveredInTheNextStepNotAtOnce) {
    EXPECT_EQ(
        engine.addScene("T", R"({"objects": [{"name": "Probe", "components": [{"type": "PointerProbe"}]}, )" +
                                 canvas("UI", 0, control("A", 0, 0, 100, 100)) + "]}"),
        "");
    EXPECT_EQ(engine.loadSceneNow("T"), "");
    engine.step();
    // The target is worked out during the call and returned at once; only the press itself waits
    // for the next step.
    const engine::PointerHit hit = engine::Pointer::tap(engine, logical(0, 0));
    EXPECT_EQ(hit.kind, engine::PointerHit::Kind::Control);
    ASSERT_TRUE(hit.button);
    EXPECT_EQ(hit.object->name(), "A");
    // The journal needs no clearing after the load here, because this probe writes only on a press
    // or a tap.
    EXPECT_TRUE(PointerProbe::journal().empty());
    engine.step();
    EXPECT_EQ(PointerProbe::journal(), (Journal{"press A"}));
}

} // namespace
