#pragma once
// Base of every component. The engine calls the lifecycle steps at fixed moments:
//   Awake      once, when the object first becomes active (scene-file order within a load)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before its first frame step, after every creation step of its scene
//   Update     every frame while active and enabled
//   LateUpdate every frame while active and enabled, after the frame's timed calls, routines and
//              tweens: what shows the frame's outcome reads it here
//   OnTap      when a finger taps the object's collider
//   OnDisable  when it stops being active and enabled
//   OnDestroy  when its object is destroyed
// Timed calls and routines belong to the component and die with it.

#include "engine/ClassInfo.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    const ClassInfo* klass() const { return klass_; }
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Runs one of this component's own operations, by name, after a delay in seconds.
    void Invoke(const std::string& op, float delaySeconds);
    // Repeats after the first delay every `rate` seconds, until cancelled.
    void InvokeRepeating(const std::string& op, float delaySeconds, float rateSeconds);
    void CancelInvoke(const std::string& op);
    void CancelInvoke();
    bool IsInvoking(const std::string& op) const;

    // Runs an operation by name now. An unknown name logs one line and does nothing.
    void Call(const std::string& op, const OpArg& arg = {});

    // Starts a routine; it runs at once up to its first wait.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    std::size_t runningRoutines() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTap() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend struct BuildAccess;
    friend struct EngineAccess;

    GameObject* gameObject_ = nullptr;
    const ClassInfo* klass_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
    std::vector<Routine> routines_;
};

} // namespace engine
