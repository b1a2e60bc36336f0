#pragma once
// Animation files: JSON documents under assets/animations/, one controller each, named like any
// other asset by their path under assets/ without the extension ("animations/pulse"). A broken
// file fails with one message naming the file, the state and the track or transition.
//
// Format:
//   { "default": "Idle",                            optional: the first state
//     "states": [ STATE, ... ] }
//   STATE = { "name": "Enter",                      required, unique
//             "duration": 0.25,                     seconds; optional: the last key or event time
//             "loop": false,
//             "tracks": { PROPERTY: [ [time, value], ... ], ... },
//             "events": [ {"time": 0.25, "op": "SelftDestory"}, ... ],
//             "transitions": [ TRANSITION, ... ] }  checked in order, the first that holds is taken
//   PROPERTY and its values:
//     "offset", "position"  [x, y] or [x, y, z]
//     "scale"               a number, [x, y] or [x, y, z]
//     "rotation", "alpha"   a number
//     "color"               a colour as in scene files
//   (AnimationController.h says what each property does to the object)
//   TRANSITION = {"to": "Exit", "bool": "IsStart", "is": false}  the bool has that value (true without "is")
//              | {"to": "Exit", "trigger": "Out"}                the trigger is set (taking it consumes it)
//              | {"to": "Shown", "atEnd": true}                  the state has played to its end
// Events may be listed in any order; they fire in time order, each once per pass of the state.
//
// The frame mask's controller, for instance:
//   {"states": [
//     {"name": "Idle", "transitions": [{"to": "Enter", "bool": "IsStart"}]},
//     {"name": "Enter", "tracks": {"scale": [[0, 0], [0.25, 1]]},
//      "transitions": [{"to": "Shown", "atEnd": true}]},
//     {"name": "Shown", "transitions": [{"to": "Exit", "bool": "IsStart", "is": false}]},
//     {"name": "Exit", "tracks": {"scale": [[0, 1], [0.2, 0]]},
//      "events": [{"time": 0.2, "op": "SelftDestory"}]}]}

#include "engine/AnimationController.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AnimationParseResult {
    std::shared_ptr<AnimationController> controller; // null on failure
    std::string error;                               // "<label>: state 'Exit', track 'scale', key 1: ..."
};

// label names the file in messages and becomes the controller's name.
AnimationParseResult parseAnimationController(const std::string& label, std::string_view json);

} // namespace engine
