/*
 * Gives scene tests components whose state shows what a scene file did to them. Registering the
 * probes makes their type names known to the engine's class table. Loaded settings then land in
 * the public members of one probe, and its operations append a line of text for each call. The
 * other probe writes its tag to a list shared by the whole process when it awakes. Assets come
 * from one shared in-memory source, built on first use.
 */
#pragma once
// Test components for scene files: one with a setting of every kind and an operation for every
// argument kind, and one that notes the order in which objects are created.

#include "engine/Binding.h"
#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/Button.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Values apart from the members' order, so a reader that wrote positions would be caught.
enum class ProbeMode { Still = 0, Fast = 4, Backwards = -1 };

} // namespace test

// Pairs each enumerator's name with its number. The list is written by hand, so a change to
// ProbeMode has to be repeated here, including the array's size. As a specialisation of an engine
// template it has to stand outside namespace test.
template <> struct engine::EnumMembers<test::ProbeMode> {
    static constexpr std::array<EnumMember, 3> list = {{{"Still", 0}, {"Fast", 4}, {"Backwards", -1}}};
};

namespace test {

class KindsProbe : public engine::Component {
public:
    // The strings are the names under which settings and operations are registered, so renaming a
    // C++ member leaves them as they are, while changing a string breaks scenes that use it.
    // `heard` is not registered, as it is output for tests and not a setting.
    static void Describe(engine::ClassBuilder<KindsProbe>& c) {
        c.field("count", &KindsProbe::count)
            .field("speed", &KindsProbe::speed)
            .field("flag", &KindsProbe::flag)
            .field("label", &KindsProbe::label)
            .field("tint", &KindsProbe::tint)
            .field("size", &KindsProbe::size)
            .field("offset", &KindsProbe::offset)
            .field("target", &KindsProbe::target)
            .field("button", &KindsProbe::button)
            .field("picture", &KindsProbe::picture)
            .field("sound", &KindsProbe::sound)
            .field("action", &KindsProbe::action)
            .field("numbers", &KindsProbe::numbers)
            .field("objects", &KindsProbe::objects)
            .field("palette", &KindsProbe::palette)
            .field("calls", &KindsProbe::calls)
            .field("mode", &KindsProbe::mode)
            .op("Poke", &KindsProbe::Poke)
            .op("PokeWith", &KindsProbe::PokeWith)
            .op("Count", &KindsProbe::Count)
            .op("Scale", &KindsProbe::Scale)
            .op("Toggle", &KindsProbe::Toggle)
            .op("Say", &KindsProbe::Say);
    }
    static void registerClass() { engine::classes().add<KindsProbe>("KindsProbe"); }

    // Several defaults differ from zero, so a test can tell a setting that was left alone (count
    // stays 7) from one that was reset to 0.
    int count = 7;
    float speed = 1.5f;
    bool flag = false;
    std::string label = "default";
    engine::Color tint{0.25f, 0.5f, 0.75f, 1};
    engine::Vec2 size{3, 4};
    engine::Vec3 offset{1, 2, 3};
    // The Refs only observe objects of the scene, while the picture and sound below are shared
    // pointers that keep their asset alive.
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Button> button;
    std::shared_ptr<engine::Sprite> picture;
    std::shared_ptr<engine::AudioClip> sound;
    engine::Binding action;
    std::vector<int> numbers{1, 2};
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<engine::Color> palette;
    std::vector<engine::Binding> calls;
    ProbeMode mode = ProbeMode::Still;

    std::vector<std::string> heard; // what the operations were called with
    void Poke() { heard.push_back("Poke"); }
    // A null argument is accepted and noted as "PokeWith null".
    void PokeWith(engine::GameObject* o) {
        heard.push_back("PokeWith " + (o ? o->name() : std::string("null")));
    }
    void Count(int n) { heard.push_back("Count " + std::to_string(n)); }
    // std::to_string prints a float with six decimals, so Scale(1.5f) is noted as "Scale
    // 1.500000"; expected texts need the same form.
    void Scale(float f) { heard.push_back("Scale " + std::to_string(f)); }
    void Toggle(bool b) { heard.push_back(b ? "Toggle on" : "Toggle off"); }
    void Say(std::string s) { heard.push_back("Say " + s); }
};

class OrderProbe : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<OrderProbe>& c) { c.field("tag", &OrderProbe::tag); }
    static void registerClass() { engine::classes().add<OrderProbe>("OrderProbe"); }
    // The list outlives scenes and tests and nothing here empties it. A test that compares the
    // whole order has to clear it first through the returned reference.
    static std::vector<std::string>& created() {
        static std::vector<std::string> order;
        return order;
    }

    std::string tag;
    // The tag has to be set before Awake runs, or an empty string is noted in its place.
    void Awake() override { created().push_back(tag); }
};

// The assets the test scenes name: sprites "dot" and "ring", clip "beep".
inline engine::MemoryAssetSource& sceneTestAssets() {
    static engine::MemoryAssetSource assets = [] {
        engine::MemoryAssetSource a;
        a.addBlankSprite("dot", 4, 4);
        a.addBlankSprite("ring", 8, 8);
        a.addSilentClip("beep", 0.25f);
        return a;
    }();
    return assets;
}

// Call this before loading a scene that names either type.
inline void registerSceneProbes() {
    KindsProbe::registerClass();
    OrderProbe::registerClass();
}

} // namespace test
