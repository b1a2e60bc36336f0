// The start-up check through the real binary on a copy of the game's own scenes and assets: with
// one thing broken, the run stops before the game starts with exit 1 and one message that names
// the file, the object and the field; the intact copy plays.

#include "support/RunTinct.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runTinct;
using test::writeFile;

// Copies the game's scenes and assets to a scratch folder, damages one thing in the copy, runs the
// real binary on it and searches its output for the expected message. Each table entry pairs a
// damaging function with the fragments to find, and one parameterized test runs them all, each on
// its own copy, so cases cannot affect one another or the source tree. A separate test runs an
// undamaged copy, which shows that a failure in the table comes from the damage and not from the
// copying.
const fs::path sourceDir = TINCT_SOURCE_DIR;

// A copy of scenes/ and assets/ side by side, as the game finds them.
struct ContentCopy {
    // Declared first because the paths below are built from it in this order.
    test::TempFolder scratch;
    fs::path root = scratch / "content";
    fs::path scenes = root / "scenes";
    fs::path assets = root / "assets";

    ContentCopy() {
        // A recursive copy creates its target folder but not that folder's parents, so the root
        // has to exist first.
        fs::create_directories(root);
        fs::copy(sourceDir / "scenes", scenes, fs::copy_options::recursive);
        fs::copy(sourceDir / "assets", assets, fs::copy_options::recursive);
    }
    test::Run play() {
        // Five frames let an intact copy end by itself. The data folder lies beside the content,
        // not in it, so what a run stores never mixes with the files being checked.
        return runTinct({"--headless", "--scenes", scenes.string(), "--frames", "5", "--seed", "1",
                         "--data-dir", (scratch / "data").string()});
    }
    // Replaces the first `from` in the file; fails the test when the file does not hold it.
    void replace(const fs::path& file, const std::string& from, const std::string& to) const {
        std::string text = readFile(file);
        const auto at = text.find(from);
        // Stops here when the text is missing, since replacing at npos would throw. An ASSERT
        // leaves only the function it stands in, which must return void.
        ASSERT_NE(at, std::string::npos) << file << " no longer holds " << from;
        writeFile(file, text.replace(at, from.size(), to));
    }
    // Sets the length either way: a `keep` below the current size truncates the file, a larger one
    // extends it with zero bytes, as the size cap case does to reach 17 MB.
    void cut(const fs::path& file, std::uintmax_t keep) const { fs::resize_file(file, keep); }
};

struct Breakage {
    // Also becomes the test's name through caseName, so two entries must still differ once their
    // punctuation is replaced.
    const char* what;
    std::function<void(ContentCopy&)> breakIt;
    // Each fragment is searched for on its own, so their order and the text between them are not
    // checked. This leaves out parts that vary, such as line numbers.
    std::vector<std::string> named; // each must appear in the message
};

const std::vector<Breakage>& breakages() {
    // Built on the first call, so it is ready whenever GoogleTest asks for the parameters. The
    // entries hold no paths of their own; each works on the copy it is handed.
    static const std::vector<Breakage> table = {
        // Scene files other than the first.
        {"truncated main menu",
         [](ContentCopy& c) { c.cut(c.scenes / "MainMenu.json", 5000); },
         {"scenes/MainMenu.json: JSON syntax error at line", "unexpected end of input"}},
        {"dangling reference",
         [](ContentCopy& c) {
             c.replace(c.scenes / "GamePlay.json", R"("resetBttn": "Canvas/HUD/ResetButton")",
                       R"("resetBttn": "Canvas/HUD/Gone")");
         },
         {"scenes/GamePlay.json: object 'GameManager', component 'GameManager', field 'resetBttn': no object "
          "'Canvas/HUD/Gone' in the scene"}},
        {"scene file that is a folder",
         [](ContentCopy& c) {
             // The name must be free before a folder can take it.
             fs::remove(c.scenes / "GamePlay.json");
             fs::create_directory(c.scenes / "GamePlay.json");
         },
         {"scenes/GamePlay.json: is a folder, not a file"}},
        {"scene file over the size cap",
         [](ContentCopy& c) { c.cut(c.scenes / "GamePlay.json", 17u * 1024 * 1024); },
         {"scenes/GamePlay.json: the file is 17.0 MB, more than the 16.0 MB"}},
        {"number beyond any range",
         [](ContentCopy& c) {
             // The largest double is about 1.8e308, so 1e400 is valid JSON syntax with no finite
             // value.
             c.replace(c.scenes / "GamePlay.json", R"("speed": 0.6)", R"("speed": 1e400)");
         },
         {"scenes/GamePlay.json: number too large at line ", ": 1e400"}},
        {"whole number beyond 64 bits in a 32-bit field",
         [](ContentCopy& c) {
             // About -1e20, below the 64-bit minimum of about -9.2e18, so it does not even fit the
             // wider type; the message must still give the field's own 32-bit range.
             c.replace(c.scenes / "GamePlay.json", R"("sortingOrder": -20)",
                       R"("sortingOrder": -99999999999999999999)");
         },
         {"component 'SpriteRenderer', field 'sortingOrder': integer out of range",
          "-2147483648 to 2147483647"}},

        // Pictures, sounds and animations the scenes name.
        {"missing picture",
         [](ContentCopy& c) { fs::remove(c.assets / "ui/icon_play.png"); },
         {"scenes/MainMenu.json: object 'Canvas/MenuButtons/PlayButton/Icon', component 'Image', field "
          "'sprite'",
          "'ui/icon_play'", "no file", "assets/ui/icon_play.png"}},
        {"text where a picture should be",
         [](ContentCopy& c) { writeFile(c.assets / "ui/icon_play.png", "not a picture at all, only words"); },
         {"field 'sprite'", "assets/ui/icon_play.png: not a PNG picture"}},
        {"picture cut short",
         [](ContentCopy& c) {
             // Half of the actual size, so the cut stays inside the file if the picture is
             // replaced by another.
             c.cut(c.assets / "ui/icon_play.png", fs::file_size(c.assets / "ui/icon_play.png") / 2);
         },
         {"field 'sprite'", "assets/ui/icon_play.png: cut short"}},
        {"picture with a damaged header",
         [](ContentCopy& c) {
             std::string bytes = readFile(c.assets / "ui/icon_play.png");
             // A PNG has an 8-byte signature, then the chunk's 4-byte length and 4-byte type, so
             // the big-endian width fills bytes 16 to 19. Flipping this bit changes the width by
             // 0x4000 = 16384 and keeps the file's length, so the damage cannot be mistaken for a
             // cut.
             bytes[18] =
                 static_cast<char>(bytes[18] ^ 0x40); // the width's third byte: the IHDR's CRC no longer fits
             writeFile(c.assets / "ui/icon_play.png", bytes);
         },
         {"field 'sprite'", "assets/ui/icon_play.png: damaged (the IHDR chunk's CRC is wrong)"}},
        {"missing sound",
         [](ContentCopy& c) { fs::remove(c.assets / "sounds/dip.wav"); },
         {"scenes/GamePlay.json: object ", "'sounds/dip'", "assets/sounds/dip.wav"}},
        {"sound cut short",
         [](ContentCopy& c) { c.cut(c.assets / "sounds/dip.wav", 1000); },
         {"scenes/GamePlay.json: object ", "'sounds/dip'", "assets/sounds/dip.wav: cut short"}},
        {"picture where a sound should be",
         [](ContentCopy& c) {
             // The option is needed because dip.wav is already there, and copy_file would
             // otherwise fail. The bytes are a whole picture under a sound's name, so the check
             // has to look at the contents, not the extension.
             fs::copy_file(c.assets / "ui/diamond.png", c.assets / "sounds/dip.wav",
                           fs::copy_options::overwrite_existing);
         },
         {"'sounds/dip'", "assets/sounds/dip.wav: not a WAVE sound"}},
        {"broken animation",
         [](ContentCopy& c) { writeFile(c.assets / "animations/pulse.json", "{\"states\": [{\"name\": "); },
         {"scenes/GamePlay.json: object 'Canvas/HUD/ResetButton', component 'Animator', field 'controller'",
          "'animations/pulse'", "assets/animations/pulse.json: JSON syntax error"}},

        // The build list.
        {"build list without the main menu",
         [](ContentCopy& c) { writeFile(c.scenes / "build.json", R"({"scenes": ["Splash", "GamePlay"]})"); },
         {"scenes/build.json: field 'scenes': the build list must name \"MainMenu\""}},
        {"build list without game play",
         [](ContentCopy& c) { writeFile(c.scenes / "build.json", R"({"scenes": ["Splash", "MainMenu"]})"); },
         {"scenes/build.json: field 'scenes': the build list must name \"GamePlay\""}},
        {"build list naming a scene outside the folder",
         [](ContentCopy& c) {
             // The scene put outside is a real one, so "../Outside" leads to an existing file and
             // only its place can be refused.
             fs::copy_file(c.scenes / "Splash.json", c.root / "Outside.json");
             writeFile(c.scenes / "build.json",
                       R"({"scenes": ["Splash", "MainMenu", "GamePlay", "../Outside"]})");
         },
         {"scenes/build.json: field 'scenes[3]': scene '../Outside' is not a file of the scenes folder"}},
        {"build list naming an absolute path",
         [](ContentCopy& c) {
             // Joined at run time because the scratch folder's path is not known beforehand. The
             // path leads to a scene that exists, so it is refused for being absolute, not for
             // being missing.
             writeFile(c.scenes / "build.json", R"({"scenes": [")" + (c.scenes / "Splash").string() +
                                                    R"(", "MainMenu", "GamePlay"]})");
         },
         {"scenes/build.json: field 'scenes[0]'", "absolute path"}},
        {"build list naming a scene that is not there",
         [](ContentCopy& c) {
             // The three needed scenes stay in the list, so the missing file is the only thing
             // left to report.
             writeFile(c.scenes / "build.json",
                       R"({"scenes": ["Splash", "MainMenu", "GamePlay", "Credits"]})");
         },
         {"scenes/Credits.json: no such file"}},
    };
    return table;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Breakage's namespace.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Breakage& b, std::ostream* os) {
    *os << b.what;
}

class StartUpCheck : public ::testing::TestWithParam<Breakage> {};

TEST_P(StartUpCheck, OneBrokenThingStopsTheStartWithItsPlace) {
    ContentCopy copy;
    GetParam().breakIt(copy);
    const auto run = copy.play();
    // EXPECT rather than ASSERT, so that a wrong exit status still lets every missing fragment be
    // listed.
    EXPECT_EQ(run.status, 1) << run.output;
    for (const auto& fragment : GetParam().named)
        EXPECT_NE(run.output.find(fragment), std::string::npos) << "expected '" << fragment << "' in:\n"
                                                                << run.output;
    EXPECT_EQ(run.output.find("json.exception"), std::string::npos)
        << "the JSON library's code reached the player:\n"
        << run.output;
    // Stopped before anything of the game was set up.
    EXPECT_EQ(run.output.find("seed: "), std::string::npos) << run.output;
    // The intact run below does print "quit after 5 frames", so the absence of these words shows
    // that the game never ran.
    EXPECT_EQ(run.output.find("quit after"), std::string::npos) << run.output;
}

std::string caseName(const ::testing::TestParamInfo<Breakage>& info) {
    std::string name;
    // GoogleTest takes only letters, digits and underscores in a parameter's name: "scene file
    // over the size cap" becomes "scene_file_over_the_size_cap". The cast is needed because
    // isalnum is undefined for negative char values.
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Without caseName the cases would be numbered, and a filter on one would shift whenever an entry
// is inserted.
INSTANTIATE_TEST_SUITE_P(Breakages, StartUpCheck, ::testing::ValuesIn(breakages()), caseName);

TEST(StartUpCheckIntact, TheGamesOwnContentPassesAndSaysWhatItChecked) {
    ContentCopy copy;
    const auto run = copy.play();
    ASSERT_EQ(run.status, 0) << run.output;
    // The count of scenes is fixed here, so adding one to the build list means changing this text;
    // the rest of the line is left open.
    EXPECT_NE(run.output.find("content: 3 scenes and "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quit after 5 frames"), std::string::npos) << run.output;
}

} // namespace
