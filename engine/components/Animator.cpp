/*
 * Runs one animation state at a time: Update either restarts the controller or advances the
 * current state, which poses the object, fires due events and then looks for a transition. Events
 * call operations on the object's own components, and those may disable the animator or swap its
 * controller. Each stage therefore asks stillPlaying before it goes on.
 */
#include "engine/components/Animator.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// A frame far longer than a looping state still fires its events a bounded number of times.
constexpr int maxPassesPerFrame = 16;
} // namespace

void Animator::Describe(ClassBuilder<Animator>& c) {
    c.field("controller", &Animator::controller)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string name) {
    triggers_.insert(std::move(name));
}

void Animator::ResetTrigger(std::string name) {
    triggers_.erase(name);
}

// Only marks the restart; the base pose is captured in the next Update, so values set on the
// object until then count.
void Animator::OnEnable() {
    restartPending_ = true;
}

void Animator::Update() {
    if (controller != playing_) restartPending_ = true;
    if (restartPending_) {
        restart();
        // The restart uses up this frame: the start state is shown at time 0 and the frame time is
        // not added.
        return;
    }
    if (state_) advance(engine().deltaTime());
}

bool Animator::stillPlaying() const {
    return state_ && !restartPending_ && playing_ == controller && isActiveAndEnabled();
}

void Animator::restart() {
    restartPending_ = false;
    // Holding the controller here keeps the state that state_ points to alive, even if an event
    // replaces the public field.
    playing_ = controller;
    state_ = nullptr;
    time_ = 0;
    eventsFired_ = 0;
    const AnimationState* start = playing_ ? playing_->start() : nullptr;
    if (!start) return;
    // Must come before enter, which already writes a pose to the object.
    pose_.capture(*gameObject());
    enter(*start);
    walkTransitions();
}

void Animator::enter(const AnimationState& state) {
    state_ = &state;
    time_ = 0;
    eventsFired_ = 0;
    pose_.apply(*gameObject(), state, 0);
    fireEventsUpTo(0);
}

void Animator::advance(float dt) {
    const AnimationState& s = *state_;
    const float total = time_ + std::max(dt, 0.0f);
    if (!s.loop) {
        // Once over, a state holds its last pose without writing it again: the object is the game's.
        const bool wasOver = time_ >= s.duration;
        time_ = std::min(total, s.duration);
        if (!wasOver) {
            pose_.apply(*gameObject(), s, time_);
            if (!fireEventsUpTo(time_)) return;
        }
        // Still checked after the state is over, so a bool or trigger set later can lead out of
        // it.
        walkTransitions();
        return;
    }
    // With duration 0.5, a total of 1.6 gives 3 wraps and a new time of 0.1. The cap limits only
    // the event passes, not the time.
    const int wraps = static_cast<int>(std::min(std::floor(total / s.duration), float(maxPassesPerFrame)));
    time_ = wraps > 0 ? std::fmod(total, s.duration) : total;
    pose_.apply(*gameObject(), s, time_);
    for (int pass = 0; pass < wraps; ++pass) {
        if (!fireEventsUpTo(s.duration)) return; // the rest of the pass that ended
        eventsFired_ = 0;
    }
    if (!fireEventsUpTo(time_)) return;
    walkTransitions();
}

// Relies on events sorted by time, as it stops at the first one not yet due. Each is counted
// before its call, so it cannot fire twice in a pass.
bool Animator::fireEventsUpTo(float time) {
    while (stillPlaying() && eventsFired_ < state_->events.size() &&
           state_->events[eventsFired_].time <= time) {
        const std::string op = state_->events[eventsFired_].op;
        ++eventsFired_;
        callOp(op);
    }
    return stillPlaying();
}

void Animator::callOp(const std::string& op) {
    GameObject* obj = gameObject();
    // Every component that has the operation hears the event, even one that the call before
    // destroyed along with the object: destruction waits for the end of the frame.
    std::vector<Ref<Component>> receivers;
    for (auto& c : obj->components())
        if (c->klass() && c->klass()->findOp(op)) receivers.emplace_back(c.get());
    if (receivers.empty()) {
        log::info("Animator on '", obj->path(), "', state '", state_->name,
                  "': no component has an operation named '", op, "'");
        return;
    }
    for (auto& r : receivers)
        if (Component* c = r.get()) c->Call(op);
}

// The first transition that holds wins, and a trigger is consumed only when its turn comes, so
// triggers of later transitions stay set.
const AnimationTransition* Animator::transitionToTake() {
    for (auto& t : state_->transitions) {
        switch (t.condition) {
        case TransitionCondition::Bool:
            if (GetBool(t.parameter) == t.value) return &t;
            break;
        case TransitionCondition::Trigger:
            if (consumeTrigger(t.parameter)) return &t;
            break;
        case TransitionCondition::End:
            // Advance clamps the time to the duration, so this holds from the frame the end is
            // reached; a state of zero duration is over as soon as it is entered.
            if (!state_->loop && time_ >= state_->duration) return &t;
            break;
        }
    }
    return nullptr;
}

// The step limit stops two states whose conditions both hold from passing control back and forth
// forever.
void Animator::walkTransitions() {
    for (int step = 0; step < maxTransitionsPerFrame && stillPlaying(); ++step) {
        const AnimationTransition* t = transitionToTake();
        const AnimationState* next = t ? playing_->findState(t->to) : nullptr;
        if (!next) return;
        enter(*next);
    }
}

} // namespace engine
