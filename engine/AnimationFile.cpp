/*
 * Turns the JSON text of an animation file into an AnimationController, or into one error message
 * that says where the document is wrong. The entry point at the end parses the text and hands the
 * document to a reader, which descends from the file to its states and on to their tracks, events
 * and transitions. The place is passed down as a growing string, so a fault deep inside can report
 * its whole path. Faults travel up as exceptions and become the error text of the result at the
 * entry point.
 */
#include "engine/AnimationFile.h"

#include "engine/SceneLocation.h"
#include "engine/SceneValues.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

using namespace sceneValues;

namespace {

// The label is the only member and the methods are const or static, so results travel through
// return values and the AnimationState that the caller passes in. The checks rely on fail() not
// returning: the lines after them use the value without testing it again.
class AnimationReader {
public:
    explicit AnimationReader(std::string label) : label_(std::move(label)) {}

    // Throws SceneError on the first fault.
    std::shared_ptr<AnimationController> read(const SceneJson& doc) const {
        const SceneLocation fileAt = at({});
        if (!doc.is_object()) fileAt.fail("expected a JSON object with \"states\", got " + describe(doc));
        rejectUnknownKeys(doc, {"default", "states"}, fileAt);
        // The document is const, and nlohmann's const operator[] has no defined result for a
        // missing key, so presence is tested before the lookup, here and in the methods below.
        if (!doc.contains("states")) fileAt.fail("missing \"states\"");
        const SceneJson& list = doc["states"];
        if (!list.is_array())
            fileAt.atField("states").fail("expected a list of states, got " + describe(list));

        auto controller = std::make_shared<AnimationController>();
        controller->name = label_;
        for (std::size_t i = 0; i < list.size(); ++i)
            controller->states.push_back(readState(list[i], i));
        // Without "default" the first listed state is the start. With an empty list too,
        // defaultState keeps its initial value and prepare() gets the controller like that.
        if (doc.contains("default")) {
            controller->defaultState = readText(doc["default"], fileAt.atField("default"));
        } else if (!controller->states.empty()) {
            controller->defaultState = controller->states.front().name;
        }
        // This has to come last, when the states and the default are in place. A transition may
        // name a state listed further down, so readTransition takes the names without looking them
        // up. A text returned here is thrown as the whole message, which is why prepare() is given
        // the label.
        if (auto problem = controller->prepare(label_); !problem.empty()) throw SceneError(problem);
        return controller;
    }

private:
    // The place in the file, as "state 'Exit', track 'scale', key 1" (and a field inside it).
    SceneLocation at(const std::string& where) const { return {label_, where, {}, {}}; }

    AnimationState readState(const SceneJson& v, std::size_t index) const {
        // Until the name is known, messages use the zero-based index, as in "state 2"; after that
        // they use the quoted name.
        std::string where = "state " + std::to_string(index);
        if (!v.is_object()) at(where).fail("expected a JSON object with a \"name\", got " + describe(v));
        if (!v.contains("name")) at(where).fail("missing \"name\"");
        AnimationState s;
        s.name = readText(v["name"], at(where).atField("name"));
        if (s.name.empty()) at(where).atField("name").fail("a state name must not be empty");
        where = "state '" + s.name + "'";
        rejectUnknownKeys(v, {"name", "duration", "loop", "tracks", "events", "transitions"}, at(where));
        if (v.contains("loop")) s.loop = readBool(v["loop"], at(where).atField("loop"));
        if (v.contains("tracks")) readTracks(v["tracks"], where, s);
        if (v.contains("events")) readEvents(v["events"], where, s);
        if (v.contains("transitions")) readTransitions(v["transitions"], where, s);
        // Read after tracks and events because the fallback is worked out from them. A given
        // duration is taken as it stands, even when it is shorter than the last key time.
        if (v.contains("duration")) {
            s.duration = readFloat(v["duration"], at(where).atField("duration"));
        } else {
            // Looks at each key and event, since nothing here requires them to be listed in time
            // order. Scale keys at 0 and 0.2 with an event at 0.1 give 0.2. A state with neither
            // keeps its initial duration.
            for (auto& t : s.tracks)
                for (auto& k : t.keys)
                    s.duration = std::max(s.duration, k.time);
            for (auto& e : s.events)
                s.duration = std::max(s.duration, e.time);
        }
        return s;
    }

    void readTracks(const SceneJson& v, const std::string& where, AnimationState& s) const {
        if (!v.is_object())
            at(where).atField("tracks").fail("expected {property: [[time, value], ...]}, got " + describe(v));
        for (auto& [name, keys] : v.items()) {
            const std::string trackAt = where + ", track '" + name + "'";
            AnimationTrack track;
            // Sets track.property, which readKey needs below to know what shape of value to
            // expect.
            if (!propertyNamed(name, track.property))
                at(trackAt).fail("unknown track; expected offset, position, scale, rotation, color or alpha");
            // An empty list is refused, so a track that gets into a state has at least one key.
            if (!keys.is_array() || keys.empty())
                at(trackAt).fail("expected a list of keys [time, value], got " + describe(keys));
            for (std::size_t i = 0; i < keys.size(); ++i)
                track.keys.push_back(
                    readKey(keys[i], track.property, trackAt + ", key " + std::to_string(i)));
            s.tracks.push_back(std::move(track));
        }
    }

    // The property decides how the second element is read; the time is read first, so a bad time
    // is reported before a bad value.
    AnimationKey readKey(const SceneJson& v, TrackProperty property, const std::string& where) const {
        if (!v.is_array() || v.size() != 2)
            at(where).fail("expected a key [time, value], got " + describe(v));
        const float time = readFloat(v[0], at(where).atField("time"));
        const SceneLocation valueAt = at(where).atField("value");
        switch (property) {
        case TrackProperty::Offset:
        case TrackProperty::Position:
            return AnimationKey::vector(time, readVec3(v[1], valueAt));
        case TrackProperty::Scale:
            // A single number scales the axes alike: 0.5 becomes {0.5, 0.5, 0.5}.
            if (v[1].is_number()) {
                const float f = readFloat(v[1], valueAt);
                return AnimationKey::vector(time, {f, f, f});
            }
            // Scale passes an extra 1 where offset and position pass nothing: a scale multiplies
            // the base, so 1 is its neutral value.
            return AnimationKey::vector(time, readVec3(v[1], valueAt, 1));
        case TrackProperty::Rotation:
        case TrackProperty::Alpha:
            return AnimationKey::number(time, readFloat(v[1], valueAt));
        case TrackProperty::Color:
            return AnimationKey::colour(time, readColor(v[1], valueAt));
        }
        // Reached only for a property outside the cases above, which propertyNamed does not
        // produce.
        return {};
    }

    // Compares with trackPropertyName, so the spelling is not repeated here. A new property needs
    // an entry in this list and a case in readKey. On false, out is left untouched.
    static bool propertyNamed(const std::string& name, TrackProperty& out) {
        for (auto p : {TrackProperty::Offset, TrackProperty::Position, TrackProperty::Scale,
                       TrackProperty::Rotation, TrackProperty::Color, TrackProperty::Alpha})
            if (name == trackPropertyName(p)) {
                out = p;
                return true;
            }
        return false;
    }

    void readEvents(const SceneJson& v, const std::string& where, AnimationState& s) const {
        if (!v.is_array()) at(where).atField("events").fail("expected a list of events, got " + describe(v));
        for (std::size_t i = 0; i < v.size(); ++i) {
            const SceneLocation eventAt = at(where + ", event " + std::to_string(i));
            const SceneJson& e = v[i];
            if (!e.is_object())
                eventAt.fail("expected {\"time\": seconds, \"op\": name}, got " + describe(e));
            rejectUnknownKeys(e, {"time", "op"}, eventAt);
            if (!e.contains("time")) eventAt.fail("missing \"time\"");
            if (!e.contains("op")) eventAt.fail("missing \"op\"");
            // Braced initialisers are evaluated left to right, so a bad time is reported before a
            // bad op. Events are stored in file order.
            s.events.push_back(
                {readFloat(e["time"], eventAt.atField("time")), readText(e["op"], eventAt.atField("op"))});
        }
    }

    void readTransitions(const SceneJson& v, const std::string& where, AnimationState& s) const {
        if (!v.is_array())
            at(where).atField("transitions").fail("expected a list of transitions, got " + describe(v));
        for (std::size_t i = 0; i < v.size(); ++i)
            s.transitions.push_back(readTransition(v[i], at(where + ", transition " + std::to_string(i))));
    }

    // The caller passes the finished location, so this needs no label and can be static.
    static AnimationTransition readTransition(const SceneJson& v, const SceneLocation& here) {
        constexpr const char* expected =
            "{\"to\", and one of \"bool\" (with \"is\"), \"trigger\" or \"atEnd\"}";
        if (!v.is_object()) here.fail(std::string("expected ") + expected + ", got " + describe(v));
        rejectUnknownKeys(v, {"to", "bool", "is", "trigger", "atEnd"}, here);
        if (!v.contains("to")) here.fail("missing \"to\"");
        // Counts the keys present, whatever their values. "bool" with "trigger" gives 2 and "to"
        // alone gives 0, and both are refused. With exactly 1, the last else below can only mean
        // "atEnd".
        const int conditions =
            int(v.contains("bool")) + int(v.contains("trigger")) + int(v.contains("atEnd"));
        if (conditions != 1) here.fail(std::string("expected ") + expected);
        AnimationTransition t;
        t.to = readText(v["to"], here.atField("to"));
        if (v.contains("is") && !v.contains("bool")) here.fail("\"is\" goes with \"bool\"");
        if (v.contains("bool")) {
            t.condition = TransitionCondition::Bool;
            t.parameter = readText(v["bool"], here.atField("bool"));
            // Without "is", t.value keeps the initial value that AnimationTransition gives it.
            if (v.contains("is")) t.value = readBool(v["is"], here.atField("is"));
        } else if (v.contains("trigger")) {
            t.condition = TransitionCondition::Trigger;
            t.parameter = readText(v["trigger"], here.atField("trigger"));
        } else {
            t.condition = TransitionCondition::End;
            // The count above saw only that the key is there, so without this test {"atEnd":
            // false} would become an ordinary end condition.
            if (!readBool(v["atEnd"], here.atField("atEnd")))
                here.atField("atEnd").fail("it can only be true");
        }
        return t;
    }

    std::string label_;
};

} // namespace

AnimationParseResult parseAnimationController(const std::string& label, std::string_view json) {
    try {
        SceneJson doc;
        std::string error;
        if (!parseDocument(label, json, doc, error)) return {nullptr, error};
        return {AnimationReader(label).read(doc), {}};
    } catch (const SceneError& e) {
        // A SceneError goes out unchanged, because its text already carries the label and the
        // place.
        return {nullptr, e.what()};
    } catch (const std::exception& e) {
        // Other exceptions know nothing of the file, so the label is put in front here.
        return {nullptr, label + ": " + plainReason(e.what())};
    }
}

} // namespace engine
