// Driver scripts, whatever a script file holds: every line read as a command, and each `expect`
// compared against a dump of the game's state as the driver prints it.

#include "FuzzTarget.h"
#include "app/driver/ScriptCommand.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string_view>

namespace {

// A dump of a level in play, with a value of every kind an expectation can meet.
const char* const dumpText = R"({"scene": "GamePlay", "frame": 120, "time": 2.0000001,
  "prefs": {"Level": 4, "Diamonds": 150, "IsFromGamePlay": 1, "Accepted": 1},
  "level": {"number": 4, "masks": [3, 7], "recipe": [[2, -1, -1, -1], [0, 3, -1, -1]], "record": [],
            "i": 0},
  "ui": {"levelText": "Level 4", "gameDiamondText": "150", "levelCompleteShown": false},
  "flags": {"isGameOver": false, "diamondSpawned": 0}, "analytics": ["Level Complete"],
  "audio": {"clip": "sounds/music", "on": true}, "nothing": null})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto dump = nlohmann::ordered_json::parse(dumpText);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int fps : {60, 1, 1000}) {
        const ScriptParse parse = parseScript(text, fps);
        // A script is read whole, or refused at a line with nothing kept.
        if (!parse.error.empty() && (!parse.commands.empty() || !parse.error.starts_with("line ")))
            std::abort();
        for (const auto& c : parse.commands) {
            if (c.kind == ScriptCommand::Kind::Frames && c.count > ScriptCommand::maxFrames(fps))
                std::abort();
            if (c.kind == ScriptCommand::Kind::Wait &&
                !(c.seconds >= 0 && c.seconds <= ScriptCommand::maxSeconds))
                std::abort();
            if (c.kind == ScriptCommand::Kind::Expect) {
                const ExpectationOutcome outcome = ExpectationCheck::run(dump, c.expectation);
                if (outcome.actual.empty() && outcome.note.empty()) std::abort();
            }
        }
    }
    return 0;
}
