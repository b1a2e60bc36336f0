/*
 * Looks up states, samples keyframed tracks and checks a controller's rules. A fault travels as
 * text: each check returns the first one it meets, an empty string means none, and callers pass it
 * up unchanged. check() settles the state names and the default state before it looks inside each
 * state. prepare() sorts events only after check() has passed, so a rejected controller keeps its
 * order. sample() checks nothing itself and relies on keys being in time order.
 */
#include "engine/AnimationController.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

const char* trackPropertyName(TrackProperty property) {
    switch (property) {
    case TrackProperty::Offset:
        return "offset";
    case TrackProperty::Position:
        return "position";
    case TrackProperty::Scale:
        return "scale";
    case TrackProperty::Rotation:
        return "rotation";
    case TrackProperty::Color:
        return "color";
    case TrackProperty::Alpha:
        return "alpha";
    }
    return "?";
}

// Scans for the first key later than the given time and blends it with the key before. With keys 0
// at 0 s and 1 at 0.25 s, time 0.1 gives u = 0.4 and so the value 0.4.
std::array<float, 4> AnimationTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        // With two keys at one time the later one wins from that time on: for keys at 0, 1, 1 and
        // 2 s, time 1 passes over both middle keys as b and starts from the second as a. Two keys
        // at the very start differ, as the first is returned at exactly its own time.
        if (time >= b.time) continue;
        const float span = b.time - a.time;
        const double u = span > 0 ? double(time - a.time) / span : 1;
        // In doubles, as two keys far apart either way (-3e38 and 3e38) are more than a float
        // spans; a value between two keys is a float again, and never beyond either of them.
        std::array<float, 4> out{};
        for (std::size_t c = 0; c < out.size(); ++c) {
            const double from = a.value[c], to = b.value[c];
            out[c] = static_cast<float>(
                std::clamp(from + (to - from) * u, std::min(from, to), std::max(from, to)));
        }
        return out;
    }
    return keys.back().value;
}

// The pointer leads into the states vector, so adding or removing states can leave it dangling.
const AnimationState* AnimationController::findState(const std::string& stateName) const {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

namespace {

std::string within(const std::string& label, const AnimationState& s) {
    return label + ": state '" + s.name + "'";
}

// Trims the six decimals of to_string: 0.250000 becomes "0.25 s", and 2.000000 loses its zeros and
// then the point, giving "2 s". The zeros of 10 survive, as trimming stops at the point.
std::string seconds(float t) {
    std::string text = std::to_string(t);
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + " s";
}

std::string checkTrack(const std::string& at, const AnimationState& s, const AnimationTrack& track) {
    const std::string where = at + ", track '" + trackPropertyName(track.property) + "'";
    if (track.keys.empty()) return where + ": a track needs at least one key";
    for (std::size_t i = 0; i < track.keys.size(); ++i) {
        const float t = track.keys[i].time;
        const std::string key = where + ", key " + std::to_string(i);
        // The finite test is needed because a NaN would pass both comparisons. A key exactly at
        // the duration is allowed.
        if (!std::isfinite(t) || t < 0 || t > s.duration)
            return key + ": time " + seconds(t) + " is outside the state's 0 to " + seconds(s.duration);
        // Only a step backwards is a fault; equal times pass, as they make a jump.
        if (i > 0 && t < track.keys[i - 1].time) return key + ": keys are out of time order";
    }
    return {};
}

std::string checkState(const std::string& label, const AnimationState& s, const AnimationController& c) {
    const std::string at = within(label, s);
    if (!std::isfinite(s.duration) || s.duration < 0) return at + ": the duration must be 0 or more seconds";
    // Negative durations were turned away above, so this catches a looping state of exactly 0
    // seconds.
    if (s.loop && s.duration <= 0) return at + ": a looping state needs a duration above 0";
    std::set<TrackProperty> seen;
    for (auto& track : s.tracks) {
        if (!seen.insert(track.property).second)
            return at + ": two '" + trackPropertyName(track.property) + "' tracks";
        if (auto e = checkTrack(at, s, track); !e.empty()) return e;
    }
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        const AnimationEvent& e = s.events[i];
        const std::string where = at + ", event " + std::to_string(i);
        if (e.op.empty()) return where + ": an event needs an operation name";
        if (!std::isfinite(e.time) || e.time < 0 || e.time > s.duration)
            return where + " ('" + e.op + "'): time " + seconds(e.time) + " is outside the state's 0 to " +
                   seconds(s.duration);
    }
    for (std::size_t i = 0; i < s.transitions.size(); ++i) {
        const AnimationTransition& t = s.transitions[i];
        const std::string where = at + ", transition " + std::to_string(i);
        // Targets are looked up in the whole controller, so a transition may lead to a state
        // listed later or back to its own.
        if (!c.findState(t.to)) return where + ": no state named '" + t.to + "'";
        if (t.condition != TransitionCondition::End && t.parameter.empty())
            return where + ": the parameter name is empty";
        if (t.condition == TransitionCondition::End && s.loop)
            return where + ": a looping state never ends, so it cannot leave at its end";
    }
    return {};
}

} // namespace

std::string AnimationController::check(const std::string& label) const {
    if (states.empty()) return label + ": a controller needs at least one state";
    std::set<std::string> names;
    for (auto& s : states) {
        if (s.name.empty()) return label + ": a state has no name";
        // findState() returns the first match, so a second state of the same name could never be
        // reached.
        if (!names.insert(s.name).second) return label + ": two states named '" + s.name + "'";
    }
    // An empty default fails here too, since the loop above lets no empty name through.
    if (!start()) return label + ": the default state '" + defaultState + "' is not among the states";
    for (auto& s : states)
        if (auto e = checkState(label, s, *this); !e.empty()) return e;
    return {};
}

std::string AnimationController::prepare(const std::string& label) {
    std::string problem = check(label);
    if (!problem.empty()) return problem;
    // The comparison needs finite times to be a valid ordering, which check() has ensured. Events
    // A at 0.2, B at 0.1 and C at 0.2 come out as B, A, C.
    for (auto& s : states)
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return {};
}

} // namespace engine
