#pragma once
// The commands of a driver script, one a line; a word that starts with '#' starts a comment that
// runs to the end of the line, and blank lines are skipped.
//   frames N                   run N frames, at most a day of game time (maxFrames)
//   wait SECONDS               run ceil(SECONDS * fps) frames, at most a day (maxSeconds)
//   tap NAME                   tap where the object is (see Finger, NameResolver)
//   press NAME                 tap a control where it is; NAME must carry a Button
//   back                       press the back key
//   set-pref KEY int VALUE     store an integer; set-pref KEY text VALUE stores the rest of the line
//   solve                      the built-in player finishes the level with right dips
//   dip                        the built-in player makes the next right dip, to the dip's end
//   settle                     let the downloads and the simulated ad network finish, in wall time,
//                              running a frame only after something finished (see Settle)
//   dump                       print "dump " and the state as one JSON line (see StateDump)
//   expect PATH OP VALUE       compare a dump value (see Expectation); a list position in
//                              brackets must be one a list can have
//   screenshot FILE            write what the screen shows now as a PNG (see Screenshot); FILE
//                              is the rest of the line, or a JSON string in quotes
//   screenshot-grey FILE       the same in grey, as an eye without colour sees it
//   ad FORMAT OUTCOME          answer for the simulated ad network's servers or viewer: FORMAT one
//                              of banner, interstitial, rewarded; OUTCOME one of load, fail, open,
//                              close, complete, close-early (see SimulatedAdNetwork::answer). Its
//                              events come later, from the network's own thread
// Taps, presses and the back key reach the game in the next frame that runs. A script that asks
// for more than a day of game time at once is a mistake, not a test: refused, like a bad line.

#include "app/driver/Expectation.h"
#include "platform/ads/AdAnswer.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ScriptCommand {
    static constexpr double maxSeconds = 86400; // one `frames` or `wait`: a day of game time
    // The frames of maxSeconds at the run's frame rate.
    static std::uint64_t maxFrames(int fps);

    enum class Kind {
        Frames,
        Wait,
        Tap,
        Press,
        Back,
        SetPref,
        Solve,
        Dip,
        Dump,
        Expect,
        Screenshot,
        Ad,
        Settle,
        Focus
    };

    Kind kind = Kind::Dump;
    int line = 0;
    std::uint64_t count = 0;                                  // Frames
    double seconds = 0;                                       // Wait
    std::string name;                                         // Tap, Press: the NAME; SetPref: the key
    bool intValue = false;                                    // SetPref: an integer (else a text)
    std::int32_t number = 0;                                  // SetPref int
    std::string text;                                         // SetPref text; Screenshot: the file
    bool grey = false;                                        // Screenshot: in grey
    bool focused = true;                                      // Focus: back (else lost)
    Expectation expectation;                                  // Expect
    platform::AdFormat adFormat = platform::AdFormat::Banner; // Ad
    platform::AdOutcome adOutcome = platform::AdOutcome::Load;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error; // "line N: ..."; empty when every line is a command
};

// fps: the run's frame rate, which turns the limits on time into frames.
ScriptParse parseScript(std::string_view text, int fps);
