#pragma once
// The runtime: owns the scene objects, the frame clock, the random source, timed calls, routines,
// tweens and the scenes. Its clock counts frames of one fixed length that the loop sets; it never
// reads the wall clock. Game time is the frame count times that length, and every wait is a number
// of frames (see framesIn).
//
// One frame, step():
//   0. the frame-start step of every registered class that has one (ClassInfo::frameStart): what
//      other threads handed the game since the last frame, taken in before anything reads it
//   1. taps queued since the last frame reach their objects
//   2. Start of every component that is created and enabled but not yet started
//   3. Update of every active, enabled component
//   4. timed calls that are due, by due time then by order of scheduling
//   5. routines whose wait is over
//   6. tweens, with their completion steps
//   7. LateUpdate of every active, enabled component: it sees all that the frame did, as drawn
//   8. destruction of everything Destroy was asked for
//   9. a scene load that was asked for

#include "base/Random.h"
#include "base/TexturePreparer.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/GameObject.h"
#include "engine/Pointer.h"
#include "engine/SceneFile.h"
#include "engine/Tween.h"
#include "engine/ports/Ports.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct TimedCall {
    Ref<Component> owner;
    std::string op;
    std::uint64_t dueFrame = 0;
    double dueTime = 0;          // in seconds, to run calls due in the same frame in their order of time
    double repeat = -1;          // seconds between repeats; negative: once
    std::uint64_t fromFrame = 0; // the frame it was scheduled in, which every repeat counts from
    double fromTime = 0;
    std::uint64_t order = 0;
};

class Engine {
public:
    // The devices it drives are handed over here and stay the caller's.
    explicit Engine(Ports ports = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that scene components talk to. Exactly one exists at a time.
    static Engine& current();
    static bool exists();

    // Clock: frame 0 and time 0 before the first step.
    std::uint64_t frame() const { return frame_; }
    double time() const { return rateTime_ + static_cast<double>(frame_ - rateFrame_) * frameSeconds_; }
    // The length of the frame that ran last; 0 before the first.
    float deltaTime() const { return frame_ == 0 ? 0.0f : static_cast<float>(frameSeconds_); }
    double frameSeconds() const { return frameSeconds_; }
    // The length of every frame from the next one on (1/60 s unless set); not positive: ignored.
    void setFrameSeconds(double seconds);
    // The frames a wait of this many seconds lasts at the current frame length.
    std::uint64_t framesFor(double seconds) const;
    const Ports& ports() const { return ports_; }
    // Other devices from the next frame on (a test swaps them to watch each case apart).
    void setPorts(Ports ports) { ports_ = ports; }
    Random& random() { return random_; }
    // A second source for looks only (particles), so effects never change what the game draws.
    Random& effectsRandom() { return effectsRandom_; }

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Clones an object or template with its children and component settings. References inside
    // the original point into the clone; the clone's creation and enable steps run now.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    void Destroy(GameObject* obj);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // "Root/Child" path among the live objects.
    GameObject* find(const std::string& path) const;
    // Every live component, depth first in scene order. The list is kept from one change of the
    // scene tree (an object or component added, moved or swept away, a scene loaded) to the next,
    // so a frame that changes nothing walks no tree.
    std::vector<Component*> allComponents() const { return *componentList(); }
    // The live components of a class, in the same order, not counting those waiting to be
    // destroyed. Each class's list is kept beside the whole list and dropped with it.
    template <class T> std::vector<T*> findAll() const {
        std::vector<T*> out;
        // Made again after each change of the tree, from the class tables where it can be.
        auto cast = [](Component* c) -> void* {
            if constexpr (std::is_base_of_v<Component, T>) {
                return componentAs<T>(c);
            } else {
                return dynamic_cast<T*>(c);
            }
        };
        for (void* p : ofClass(classSlot<T>(), cast))
            if (auto* t = static_cast<T*>(p); !t->isDestroyed()) out.push_back(t);
        return out;
    }

    // Frames.
    void step();
    void queueTap(GameObject* obj);
    // The finger's side of the frame: the control held down, drawn pressed.
    Pointer& pointer() { return pointer_; }
    const Pointer& pointer() const { return pointer_; }

    // Timed calls (see Component::Invoke).
    void schedule(Component& owner, const std::string& op, float delay, float repeat);
    void cancel(const Component& owner, const std::string* op);
    bool isScheduled(const Component& owner, const std::string& op) const;
    std::size_t pendingTimedCalls() const { return timed_.size(); }

    Tweens& tweens() { return tweens_; }
    const Tweens& tweens() const { return tweens_; }

    // Scenes. The build list gives each scene an index; loads requested during a frame take
    // effect at its end. A scene that fails to load is logged and the current one stays.
    void setSceneFolder(std::filesystem::path folder, std::vector<std::string> buildList);
    void setAssets(AssetSource* assets) { assets_ = assets; }
    AssetSource* assets() const { return assets_; }
    const std::vector<std::string>& buildList() const { return buildList_; }
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Loads at once (the first scene, and tests). Returns the error message, empty on success.
    std::string loadSceneNow(const std::string& name);
    int activeSceneIndex() const { return activeIndex_; }
    const std::string& activeSceneName() const { return activeName_; }
    // Adds a scene given as text (tests, tools) to the end of the build list, as if it were a file
    // of the scene folder. Returns the parse error, empty on success.
    std::string addScene(const std::string& name, std::string_view json);
    // The parsed scene, from the cache or the file; null with a message on failure.
    const ScenePrototype* prototype(const std::string& name, std::string* error = nullptr);
    // Parses the scene now, if it is not yet, and has the pictures it shows as it loads made on
    // the preparer's thread (ScenePictures), so that loading it later decodes nothing. Returns the
    // error message, empty on success.
    std::string prepareAhead(const std::string& name);
    // Makes pictures ahead of need on a thread of its own (a level's masks as it starts, say).
    TexturePreparer& preparer() { return preparer_; }

    // Registers a tree built elsewhere and runs its creation and enable steps.
    GameObject* adopt(std::unique_ptr<GameObject> root);

private:
    friend class GameObject;

    using ComponentList = std::vector<Component*>;
    // The list as it stands; a frame phase walks the one it took, so what a step adds or sweeps
    // away mid-walk changes the next walk, never this one.
    std::shared_ptr<const ComponentList> componentList() const;
    // Called on every change of the live tree.
    void treeChanged();
    // A component began to run that has not started yet: the next start pass has work.
    void noteStartable() { startsPending_ = true; }
    template <class T> static std::size_t classSlot() {
        static const std::size_t slot = nextClassSlot();
        return slot;
    }
    static std::size_t nextClassSlot();
    // The components that `cast` turns into a non-null pointer, as it turned them.
    const std::vector<void*>& ofClass(std::size_t slot, void* (*cast)(Component*)) const;

    // Puts a new tree under the parent (or among the roots) and runs its creation and enable steps.
    GameObject* place(std::unique_ptr<GameObject> obj, GameObject* parent);
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runTimedCalls();
    void runRoutines();
    void sweepDestroyed();
    void applyPendingLoad();
    void unloadScene();
    void collectComponents(GameObject& obj, ComponentList& out) const;
    std::unique_ptr<GameObject> detach(GameObject* obj);

    static Engine* current_;

    Ports ports_;
    std::uint64_t frame_ = 0;
    double frameSeconds_ = 1.0 / 60;
    // Where the current frame length took over, so time stays exact across a change of it.
    std::uint64_t rateFrame_ = 0;
    double rateTime_ = 0;
    Random random_;
    Random effectsRandom_{0x7157c7};

    std::vector<std::unique_ptr<GameObject>> roots_;
    mutable std::shared_ptr<const ComponentList> components_;        // null once the tree changed
    mutable std::vector<std::optional<std::vector<void*>>> byClass_; // by class slot; emptied with it
    std::vector<Ref<GameObject>> pendingTaps_;
    Pointer pointer_{*this};
    std::vector<TimedCall> timed_;
    std::uint64_t timedOrder_ = 0;
    Tweens tweens_;
    bool destroyPending_ = false;
    bool startsPending_ = true; // a component may be running that has not started

    std::filesystem::path sceneFolder_;
    std::vector<std::string> buildList_;
    std::map<std::string, std::unique_ptr<ScenePrototype>> prototypes_;
    AssetSource* assets_ = nullptr;
    std::optional<std::string> pendingLoad_;
    int activeIndex_ = -1;
    std::string activeName_;
    TexturePreparer preparer_; // last: its thread ends before anything else here goes
};

// Shorthands for components.
inline Engine& engine() {
    return Engine::current();
}
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
void Destroy(GameObject* obj);

} // namespace engine
