// The headless driver's scripts through the real binary: bad lines stop the run with 2 and the
// line's number, failed expectations end it with 1 and say what was expected and found, a dump
// is one JSON line, and taps and presses reach the game as a finger's would.

#include "support/RunTinct.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using test::runTinct;
using test::ScratchFolder;
using test::writeFile;

// Runs a script with its own data folder (and, when given, its own scenes).
struct ScriptRun {
    // Each ScriptRun has its own folder, so cases that make a new one share no stored preferences.
    ScratchFolder scratch;

    // Runs the binary on the script and returns its status and output. A second call on the same
    // ScriptRun uses the same script name and data folder, so preferences set by the first run are
    // still there for the second. The name test.tinct shows up in the messages of failed
    // expectations.
    test::Run run(const std::string& script, std::vector<std::string> extra = {}) {
        const fs::path file = scratch.path() / "test.tinct";
        writeFile(file, script);
        std::vector<std::string> args = {
            "--headless", "--seed",     "5", "--data-dir", (scratch.path() / "data").string(),
            "--script",   file.string()};
        // Extra options go last, after --script, which is how tests add --fps or --scenes.
        args.insert(args.end(), extra.begin(), extra.end());
        return runTinct(args);
    }
    // Writes build.json and one JSON file per scene under content/scenes, with an assets folder
    // beside it, and returns the scenes folder for use with --scenes. The build list is passed as
    // text, so it must name the same scenes as `files`.
    fs::path scenes(const std::string& buildList,
                    const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path folder = scratch.path() / "content" / "scenes";
        writeFile(folder / "build.json", buildList);
        for (const auto& [name, text] : files)
            writeFile(folder / (name + ".json"), text);
        fs::create_directories(folder.parent_path() / "assets");
        return folder;
    }
};

// The lines that start with the prefix.
std::vector<std::string> linesStarting(const std::string& output, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(output);
    // The prefix counts only at the very start of a line; the same words further along do not
    // match. Lines keep the order of the output.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// Parses the run's single dump line. Any other number of dumps is recorded as a failure, and if
// there are several the first is still parsed.
nlohmann::json onlyDump(const test::Run& run) {
    const auto dumps = linesStarting(run.output, "dump ");
    EXPECT_EQ(dumps.size(), 1u) << run.output;
    // EXPECT_EQ does not leave the function, so this return keeps front() from being called on an
    // empty list; nullptr becomes a JSON null.
    if (dumps.empty()) return nullptr;
    // Five is the length of "dump ", the prefix before the JSON.
    return nlohmann::json::parse(dumps.front().substr(5));
}

// The whole script is parsed before its first command runs. Several cases put a valid `dump` ahead
// of the bad line, and even that one must print nothing.
TEST(Script, ABadLineStopsTheRunBeforeItStartsWithTwoAndItsNumber) {
    struct Case {
        const char* what;
        std::string script;
        std::string named;
    };
    const Case cases[] = {
        {"unknown command", "frames 1\ndump\n\n# fine so far\nbogus 3\n", "line 5: unknown command 'bogus'"},
        {"frames without a count", "frames\n", "line 1: frames wants a whole number"},
        {"negative wait", "wait -1\n", "line 1: wait wants seconds"},
        {"expect without an operator", "dump\nexpect frame is 3\n", "line 2: expect wants PATH OP VALUE"},
        {"set-pref of another type", "set-pref Level float 2\n", "line 1: set-pref wants"},
        {"int that is no int", "set-pref Level int two\n", "line 1: set-pref Level int wants"},
        {"dump with words after it", "dump now\n", "line 1: 'dump' takes nothing after it"},
        // More than a day of game time is refused, never run for hours nor skipped.
        {"frames past a day", "frames 1\nframes 5184001\n",
         "line 2: frames 5184001 is more than a day of game time: at most 5184000 frames at 60 fps"},
        {"frames past 64 bits", "frames 99999999999999999999999\n",
         "line 1: frames 99999999999999999999999 is more than a day"},
        {"wait past a day", "wait 86400.5\n",
         "line 1: wait 86400.5 is more than a day of game time: at most 86400 seconds"},
        {"wait past a double", "wait 1e400\n", "line 1: wait 1e400 is more than a day of game time"},
        {"wait past the integer range", "wait 1e30\n", "line 1: wait 1e30 is more than a day of game time"},
        {"wait of no number", "wait inf\n", "line 1: wait wants seconds, not 'inf'"},
        // A list position in brackets that no list can have.
        {"expect at a position past any list", "expect analytics[99999999999999999999] == x\n",
         "line 1: expect analytics[99999999999999999999]: list position 99999999999999999999 is more than "
         "any list holds"},
        {"expect at a position that is no number", "expect analytics[first] == x\n",
         "line 1: expect analytics[first]: a list position in brackets is a whole number"},
        {"expect with an empty key", "expect level..i == 0\n",
         "line 1: expect level..i: the path has an empty key"},
    };
    for (const auto& c : cases) {
        ScriptRun s;
        const auto run = s.run(c.script);
        EXPECT_EQ(run.status, 2) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_TRUE(linesStarting(run.output, "dump ").empty()) << c.what << ": a command ran\n"
                                                                << run.output;
    }
}

// Unlike a line that does not parse, a name is looked up only when its command is reached, in the
// scene loaded at that moment. The commands before it have therefore already run.
TEST(Script, ANameThatNamesNothingStopsTheRunThereWithTwo) {
    struct Case {
        const char* what;
        std::string line;
        std::string named;
    };
    const Case cases[] = {
        {"no such object", "tap Nowhere/Thing",
         "line 3: no object or alias named 'Nowhere/Thing' in scene 'Splash'"},
        {"an alias of another scene", "press continue", "line 3: 'continue' is not in scene 'Splash'"},
        {"an object that is no control", "press Splash", "line 3: 'Splash' is not a control"},
    };
    for (const auto& c : cases) {
        ScriptRun s;
        // The tested line is third, between two dumps: the first dump must appear and the second
        // must not, which leaves exactly one.
        const auto run = s.run("dump\nframes 1\n" + c.line + "\ndump\n");
        EXPECT_EQ(run.status, 2) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_EQ(linesStarting(run.output, "dump ").size(), 1u) << c.what << ": the run went on\n"
                                                                 << run.output;
    }
}

TEST(Script, AFailedExpectationSaysPathExpectedAndActualAndTheRunEndsWithOne) {
    ScriptRun s;
    const auto run = s.run("frames 2\n"
                           "expect frame == 5\n"
                           "expect scene != Splash\n"
                           "expect frame == 2\n"
                           "dump\n");
    EXPECT_EQ(run.status, 1) << run.output;
    const auto failures = linesStarting(run.output, "expect failed");
    // ASSERT stops the test here if a message is missing, before the list is indexed below.
    ASSERT_EQ(failures.size(), 2u) << run.output;
    EXPECT_EQ(failures[0], "expect failed at test.tinct line 2: frame: expected == 5, actual 2");
    EXPECT_EQ(failures[1], "expect failed at test.tinct line 3: scene: expected != Splash, actual Splash");
    EXPECT_EQ(linesStarting(run.output, "dump ").size(), 1u) << "the run goes on after a failed expectation";
}

TEST(Script, PassingExpectationsEndTheRunWithZero) {
    ScriptRun s;
    // The default rate is 60 fps, so three frames make 0.05 s, under the 0.06 asked for.
    // Expectations may also come before any frame, when the count is still 0.
    const auto run = s.run("expect frame == 0\nframes 3\nexpect frame == 3\nexpect time < 0.06\n"
                           "expect level == null\nexpect analytics == []\nexpect flags.isSound == true\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(linesStarting(run.output, "expect failed").empty()) << run.output;
}

TEST(Script, DumpIsOneLineOfJsonWithTheWholeState) {
    ScriptRun s;
    // A text that is not UTF-8 does not break the line's JSON.
    const auto run = s.run("set-pref Odd text caf\xe9\nframes 4\ndump\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json d = onlyDump(run);
    // A lone byte e9 is not valid UTF-8, so the dump writes U+FFFD in its place, which is ef bf bd
    // in UTF-8.
    EXPECT_EQ(d["prefs"]["Odd"], "caf\xef\xbf\xbd");
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["scene"], "Splash");
    EXPECT_EQ(d["frame"], 4);
    // Compared with a tolerance because 4/60 has no exact binary form.
    EXPECT_NEAR(d["time"].get<double>(), 4.0 / 60, 1e-6);
    for (const char* key : {"prefs", "flags", "audio"})
        EXPECT_TRUE(d[key].is_object()) << key;
    for (const char* key : {"level", "ui", "menu"})
        EXPECT_TRUE(d[key].is_null()) << key << " outside game play";
    for (const char* key : {"analytics", "uris"})
        EXPECT_TRUE(d[key].is_array()) << key;
    for (const char* flag :
         {"isGameOver", "isFromLevelComplete", "giveReward", "diamondSpawned", "watchVideoFromSkipBttn",
          "GiveReward_SkipWatchVideo", "isSound", "isAdMobBannerShowing", "isAdmobIntLoading"})
        EXPECT_TRUE(d["flags"].contains(flag)) << flag;
    // A fresh install whose player has not accepted the data terms: nothing is asked of the ad
    // network, so nothing loads and no consent flag is set.
    for (const char* format : {"banner", "interstitial", "rewarded"})
        EXPECT_EQ(d["ads"][format], (nlohmann::json{{"loaded", false}, {"showing", false}})) << format;
    EXPECT_EQ(d["ads"]["consent"], nullptr);
    EXPECT_EQ(d["ads"]["asked"], nlohmann::json::array());
}

TEST(Script, SetPrefWritesTheStoreForTheDumpAndForLaterRuns) {
    ScriptRun s;
    // A text value runs to the end of its line: the space between the words stays, while the two
    // at the end are dropped.
    const auto run = s.run("set-pref Diamonds int 200\nset-pref Greeting text hello there  \ndump\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json d = onlyDump(run);
    EXPECT_EQ(d["prefs"]["Diamonds"], 200);
    EXPECT_EQ(d["prefs"]["Greeting"], "hello there");
    // The store is the real one in the data folder.
    const auto again = s.run("expect prefs.Diamonds == 200\nexpect prefs.Greeting == \"hello there\"\n");
    EXPECT_EQ(again.status, 0) << again.output;
}

TEST(Script, TheDayLimitOfFramesFollowsTheRunsFrameRate) {
    // Each row asks for one frame more than 86400 times its rate. --fps stands after --script on
    // the command line, yet the script's limit must still follow it.
    for (const auto& [fps, frames, named] :
         {std::tuple{"1", "86401", "at most 86400 frames at 1 fps"},
          std::tuple{"1000", "86400001", "at most 86400000 frames at 1000 fps"}}) {
        ScriptRun s;
        const auto run = s.run(std::string("frames ") + frames + "\n", {"--fps", fps});
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(named), std::string::npos) << run.output;
    }
}

TEST(Script, WaitRunsWholeFramesOfTheRunsFrameRate) {
    struct Case {
        const char* fps;
        const char* seconds;
        int frames;
    };
    // A part of a frame is rounded up: 0.11 s at 60 fps is 6.6 frames and runs 7. An exact product
    // must not gain a frame: 0.1 s at 60 fps stays 6, and a wait of 0 runs none.
    for (const Case& c : {Case{"60", "0.1", 6}, Case{"60", "0.11", 7}, Case{"60", "0", 0},
                          Case{"30", "1", 30}, Case{"50", "0.5", 25}}) {
        ScriptRun s;
        const auto run =
            s.run(std::string("wait ") + c.seconds + "\nexpect frame == " + std::to_string(c.frames) + "\n",
                  {"--fps", c.fps});
        EXPECT_EQ(run.status, 0) << c.seconds << " s at " << c.fps << " fps\n" << run.output;
    }
}

// A menu with a rate button, and optionally a shield over it; the button runs the game's own
// RateButton, which opens the store page, stores "IsRated" and reports the click.
std::string rateMenu(const std::string& rateExtra, const std::string& shield) {
    // Both arguments are pasted into the JSON as they are, so each must be empty or begin with a
    // comma. `rateExtra` adds keys to the Rate object; `shield` adds a sibling after it in the
    // canvas's children.
    return R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera"}]},
      {"name": "Manager", "components": [{"type": "UI_Manager"}]},
      {"name": "Canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
        {"name": "Rate", "position": [300, -700, 0])" +
           rateExtra + R"(, "components": [
          {"type": "Image", "size": [200, 120]},
          {"type": "Button", "onClick": [{"target": "Manager", "component": "UI_Manager", "op": "RateButton"}]}]})" +
           shield + R"(]}]})";
}

TEST(Script, TapsAndPressesReachTheControlAFingerWouldTouch) {
    // The shield has the same parent and position as Rate and is larger in both directions, 1080
    // by 400 against 200 by 120, so it covers the button completely. Its own button is not
    // interactable and has no onClick.
    const std::string shield = R"(, {"name": "Shield", "position": [300, -700, 0], "components": [
          {"type": "Image", "size": [1080, 400]}, {"type": "Button", "interactable": false}]})";
    struct Case {
        const char* what;
        std::string menu;
        std::string action;
        // Whether the click must reach RateButton; if not, the run must still end with 0, since a
        // tap that is blocked or finds the control hidden is no script error.
        bool rated;
    };
    const Case cases[] = {
        {"press by alias", rateMenu("", ""), "press rate", true},
        {"tap by path", rateMenu("", ""), "tap Canvas/Rate", true},
        {"a shield that cannot be pressed takes the tap", rateMenu("", shield), "press rate", false},
        {"a hidden control is not there to press", rateMenu(R"(, "active": false)", ""), "press Canvas/Rate",
         false},
    };
    for (const auto& c : cases) {
        ScriptRun s;
        // The game loads these two by name, so every build list names them.
        const auto scenes =
            s.scenes(R"({"scenes": ["MainMenu", "GamePlay"]})", {{"MainMenu", c.menu}, {"GamePlay", "{}"}});
        // A press takes effect in the next frame, not at its own line. `expect uris == []` right
        // after it checks that, and the `frames 1` that follows lets the click happen before the
        // dump.
        const auto run = s.run("frames 1\n" + c.action + "\nexpect uris == []\nframes 1\ndump\n",
                               {"--scenes", scenes.string()});
        EXPECT_EQ(run.status, 0) << c.what << ": the press came before its frame\n" << run.output;
        const nlohmann::json d = onlyDump(run);
        if (c.rated) {
            // All three effects of the click are checked: the opened address, the stored
            // preference and the reported event. The lists are compared whole, so a click handled
            // twice would fail.
            EXPECT_EQ(d["uris"], nlohmann::json::array({"market://details?id=com.tinct.game"})) << c.what;
            EXPECT_EQ(d["prefs"]["IsRated"], 1) << c.what;
            EXPECT_EQ(d["analytics"], nlohmann::json::array({"Rate Us Clicked"})) << c.what;
        } else {
            EXPECT_EQ(d["uris"], nlohmann::json::array()) << c.what;
            // Asks with contains because the key should be absent, and indexing a const JSON
            // object with a missing key is undefined.
            EXPECT_FALSE(d["prefs"].contains("IsRated")) << c.what;
        }
    }
}

} // namespace
