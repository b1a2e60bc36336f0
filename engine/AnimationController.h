#pragma once
// An animation controller: the states an Animator moves between. Each state plays for a duration,
// once or looping, with keyframed tracks (linear between keys), timed events that call an
// operation by name on the object's components, and transitions to other states. Controllers are
// assets, shared by every animator that plays them; the play state lives in the Animator.
//
// Most tracks are relative to the object's own values, taken when its animator starts, so that
// positions, scales and colours set by code stay meaningful:
//   offset    [x, y, z] added to the base local position
//   position  [x, y, z] absolute local position
//   scale     [x, y, z] multiplier of the base local scale
//   rotation  degrees added to the base rotation
//   color     absolute colour of the object's SpriteRenderer, Image and Text
//   alpha     multiplier of their base alpha (of the color track's alpha when a state has both)
// A property that no track of the current state touches is left as it is.

#include "base/Math.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

enum class TrackProperty { Offset, Position, Scale, Rotation, Color, Alpha };
const char* trackPropertyName(TrackProperty property); // as animation files write it

struct AnimationKey {
    float time = 0;               // seconds from the start of the state
    std::array<float, 4> value{}; // x, y, z for vectors; [0] for rotation and alpha; r, g, b, a for colours

    static AnimationKey number(float time, float v) { return {time, {v, 0, 0, 0}}; }
    static AnimationKey vector(float time, Vec3 v) { return {time, {v.x, v.y, v.z, 0}}; }
    static AnimationKey colour(float time, Color c) { return {time, {c.r, c.g, c.b, c.a}}; }
};

struct AnimationTrack {
    TrackProperty property = TrackProperty::Offset;
    std::vector<AnimationKey> keys; // at least one, in time order; two at one time make a jump

    // The value at a time: the first key's before it, the last key's after the last.
    std::array<float, 4> sample(float time) const;
};

struct AnimationEvent {
    float time = 0; // within the state's duration; at the duration it fires at the end of a pass
    std::string op; // called on every component of the object that has it
};

enum class TransitionCondition {
    Bool,    // the bool parameter has the given value
    Trigger, // the trigger is set; taking the transition consumes it
    End,     // the state has played to its end (states that do not loop)
};

struct AnimationTransition {
    std::string to;
    TransitionCondition condition = TransitionCondition::End;
    std::string parameter; // Bool and Trigger
    bool value = true;     // Bool: the value that lets it fire
};

struct AnimationState {
    std::string name;
    float duration = 0; // seconds; a looping state needs more than 0
    bool loop = false;
    std::vector<AnimationTrack> tracks;           // at most one per property
    std::vector<AnimationEvent> events;           // in time order once prepared
    std::vector<AnimationTransition> transitions; // checked in order; the first that holds is taken
};

struct AnimationController {
    std::string name;
    std::vector<AnimationState> states;
    std::string defaultState; // where an animator starts

    const AnimationState* findState(const std::string& stateName) const;
    // Null when the default names no state (check() reports that).
    const AnimationState* start() const { return findState(defaultState); }

    // The rules a controller must keep, whether it comes from a file or from code: the fault as
    // "<label>: state 'S', track 'scale': ...", empty when there is none.
    std::string check(const std::string& label) const;
    // check(), then each state's events put in time order (keeping the given order among events
    // at one time), as animators need them. Asset sources prepare what they hand out.
    std::string prepare(const std::string& label);
};

} // namespace engine
