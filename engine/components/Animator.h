#pragma once
// Plays an animation controller (AnimationController.h) on its object, driven by named bool
// parameters and triggers. A trigger stays set until a transition takes it or it is reset.
//
// Each frame while the component is enabled and its object active, the current state advances by
// the frame time; then its tracks are applied, its events that fell due fire (each once per pass,
// in time order, those at the very end included) and its transitions are checked, the first that
// holds being taken. A state entered runs its tracks and events at time 0 and its transitions at
// once, so a chain of states that are already due is walked in one frame (at most 8 steps). A state
// that does not loop and has played to its end without leaving holds its last pose and writes it
// no more, so code may move the object from then on.
//
// Switching the component off freezes the object where it is. Switching it on again restarts
// the default state from its beginning, around base values taken anew on its first frame (see
// AnimationPose.h): a pulse switched on again starts from its rest pose, around the scale the game
// set meanwhile. Parameters are kept. Without a controller only the parameters are kept.

#include "engine/AnimationController.h"
#include "engine/AnimationPose.h"
#include "engine/Component.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

class Animator : public Component {
public:
    static void Describe(ClassBuilder<Animator>& c);

    std::shared_ptr<AnimationController> controller;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const; // false when never set
    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);

    bool isTriggerSet(const std::string& name) const { return triggers_.contains(name); }
    // Takes a set trigger away, as a transition does when it fires; false when it was not set.
    bool consumeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }

    // The state being played; null before the first frame after a (re)start and without a controller.
    const AnimationState* currentState() const { return state_; }
    float stateTime() const { return time_; } // seconds into the current pass
    const AnimationPose& pose() const { return pose_; }

    void OnEnable() override;
    void Update() override;

    static constexpr int maxTransitionsPerFrame = 8;

private:
    void restart();
    void advance(float dt);
    void enter(const AnimationState& state);
    // Fires the events of the current pass up to the given time; false when an event stopped the
    // animator (it switched it off, destroyed the object or changed the controller).
    bool fireEventsUpTo(float time);
    void callOp(const std::string& op);
    const AnimationTransition* transitionToTake();
    void walkTransitions();
    bool stillPlaying() const;

    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;

    std::shared_ptr<AnimationController> playing_; // the controller state_ points into
    const AnimationState* state_ = nullptr;
    float time_ = 0;
    std::size_t eventsFired_ = 0; // of the current pass
    bool restartPending_ = true;
    AnimationPose pose_;
};

} // namespace engine
