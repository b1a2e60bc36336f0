#pragma once
// A test component that writes every lifecycle step and operation it runs into a shared journal,
// as "<tag>.<Step>".

#include "engine/BuildAccess.h"
#include "engine/Component.h"
#include "engine/Engine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

class Probe : public engine::Component {
public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    static void Describe(engine::ClassBuilder<Probe>& c) {
        c.field("tag", &Probe::tag)
            .field("target", &Probe::target)
            .field("peer", &Probe::peer)
            .op("Ping", &Probe::Ping)
            .op("Pong", &Probe::Pong)
            .op("PingAgain", &Probe::PingAgain);
    }
    static void registerClass() { engine::classes().add<Probe>("Probe"); }

    std::string tag = "?";
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> peer;
    // Lets a test act from inside a step.
    std::function<void(Probe&)> onUpdate, onAwake, onStart;

    void Ping() { note("Ping"); }
    void Pong() { note("Pong"); }
    void PingAgain() {
        note("PingAgain");
        Invoke("Ping", 0);
    }

    void Awake() override {
        note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { note("OnEnable"); }
    void OnDisable() override { note("OnDisable"); }
    void Start() override {
        note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnTap() override { note("OnTap"); }
    void OnDestroy() override { note("OnDestroy"); }

    void note(const std::string& step) { journal().push_back(tag + "." + step); }
};

// A fresh engine with the probe class registered and an empty journal.
struct EngineFixture {
    EngineFixture() {
        Probe::registerClass();
        Probe::journal().clear();
    }
    engine::Engine engine;

    // A probe on an object that is not live yet (adopt it to run its creation steps).
    static Probe* probe(engine::GameObject& obj, const std::string& tag) {
        auto* p =
            static_cast<Probe*>(engine::BuildAccess::attach(obj, *engine::classes().find("Probe"), true));
        p->tag = tag;
        return p;
    }
    static engine::GameObject* child(engine::GameObject& parent, const std::string& name) {
        return engine::BuildAccess::adoptChild(parent, std::make_unique<engine::GameObject>(name));
    }
    void frames(int n, float dt = 1.0f / 60) {
        engine.setFrameSeconds(dt);
        for (int i = 0; i < n; ++i)
            engine.step();
    }
    std::vector<std::string> take() {
        auto j = Probe::journal();
        Probe::journal().clear();
        return j;
    }
};

} // namespace test
