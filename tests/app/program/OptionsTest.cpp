// The tinct program's command line, through the real binary: what it prints, how it exits, and
// that a bad command line never starts the game.

#include "support/RunTinct.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace {

using test::runTinct;

// The regex has to match the whole output, not just part of it, so an extra line, a missing final
// newline or a fourth version number fails the test.
TEST(TinctOptions, VersionPrintsNameAndVersionOnly) {
    const auto run = runTinct({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::regex_match(run.output, std::regex("tinct [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.output;
}

TEST(TinctOptions, HelpNamesEveryOption) {
    const auto run = runTinct({"--help"});
    EXPECT_EQ(run.status, 0);
    // The list is written by hand, so a new option is checked here only once its name is added. A
    // failure prints the whole help text next to the missing name.
    for (const char* option :
         {"--help",        "--version", "--data-dir",   "--scenes",    "--headless",  "--seed",
          "--fps",         "--frames",  "--script",     "--autoplay",  "--mistakes",  "--screenshot",
          "--ad-latency",  "--ad-fill", "--feed-url",   "--demo-feed", "--installed", "--progress-trace",
          "--level-lines", "--monkey",  "--monkey-pace"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option << " missing from:\n" << run.output;
}

TEST(TinctOptions, HelpWinsOverAnythingElseThatIsValid) {
    test::ScratchFolder scratch;
    // The path is only named, not created, so if it exists after the run, the program made it.
    // That is how the test sees whether the game started.
    const auto data = scratch.path() / "data";
    const auto run = runTinct({"--headless", "--data-dir", data.string(), "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Usage"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data)) << "--help started the game";
}

// One row of the table below. For an unknown option, a missing value or a clash, the quoted text
// is the option or stray word itself; for a value that is refused, it is the value, or just the
// bad item of a list.
struct BadCommandLine {
    std::vector<std::string> args;
    std::string named; // the message quotes this
};

TEST(TinctOptions, BadCommandLineExitsTwoWithMessageAndStartsNothing) {
    // Each row is meant to have a single fault, so the quoted text shows which check answered. For
    // example, --mistakes 0.5 alone is blamed on the option, which needs --autoplay, while
    // --autoplay 2 --mistakes 1.5 meets that need and is blamed on the value 1.5.
    const std::vector<BadCommandLine> cases = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"stray"}, "stray"},
        {{"--fps", "0"}, "0"},
        {{"--fps", "1001"}, "1001"},
        {{"--fps", "sixty"}, "sixty"},
        {{"--fps=12x"}, "12x"},
        {{"--frames", "-3"}, "-3"},
        {{"--seed", "1.5"}, "1.5"},
        {{"--frames"}, "--frames"},
        {{"--data-dir="}, "--data-dir"},
        {{"--headless=yes"}, "--headless"},
        {{"--version", "--nope"}, "--nope"},
        {{"--script", "a.tinct", "--autoplay", "1"}, "--script"},
        {{"--frames", "3", "--script", "a.tinct"}, "--frames"},
        {{"--mistakes", "0.5"}, "--mistakes"},
        {{"--headless", "--level-lines"}, "--level-lines"},
        {{"--level-lines=yes", "--autoplay", "1"}, "--level-lines"},
        {{"--autoplay", "2", "--mistakes", "1.5"}, "1.5"},
        {{"--autoplay", "2", "--mistakes", "-0.1"}, "-0.1"},
        {{"--autoplay", "two"}, "two"},
        {{"--monkey", "many"}, "many"},
        {{"--monkey", "5", "--autoplay", "1"}, "--monkey"},
        {{"--monkey", "5", "--frames", "3"}, "--frames"},
        {{"--monkey-pace", "0.5"}, "--monkey-pace"},
        {{"--monkey", "5", "--monkey-pace", "0"}, "0"},
        {{"--monkey", "5", "--monkey-pace", "1.5"}, "1.5"},
        {{"--monkey", "5", "--ad-fill", "1"}, "--ad-fill"},
        {{"--script"}, "--script"},
        {{"--script", "no-such-script.tinct"}, "no-such-script.tinct"},
        {{"--script", TINCT_SOURCE_DIR "/tests/scripts"}, TINCT_SOURCE_DIR "/tests/scripts"}, // a folder
        {{"--ad-latency", "-1"}, "-1"},
        {{"--ad-latency", "10001"}, "10001"},
        {{"--ad-latency", "0.5"}, "0.5"},
        {{"--ad-latency"}, "--ad-latency"},
        {{"--ad-fill", "1.5"}, "1.5"},
        {{"--ad-fill", "half"}, "half"},
        {{"--ad-fill", "video=0.5"}, "video=0.5"},
        {{"--ad-fill", "rewarded="}, "rewarded="},
        {{"--ad-fill", "=0.5"}, "=0.5"},
        {{"--ad-fill", "rewarded=2"}, "rewarded=2"},
        // Without a window only a script's `ad` says how a load turns out.
        {{"--headless", "--ad-fill", "1"}, "--ad-fill"},
        {{"--autoplay", "1", "--ad-fill", "rewarded=0"}, "--ad-fill"},
        {{"--feed-url"}, "--feed-url"},
        {{"--feed-url", "ftp://feed.tinct.games/main.plist"}, "ftp://feed.tinct.games/main.plist"},
        {{"--feed-url", "file:///etc/passwd"}, "file:///etc/passwd"},
        {{"--feed-url", "https://"}, "https://"},
        {{"--feed-url", "http://127.0.0.1:9/main.plist", "--demo-feed"}, "--feed-url"},
        {{"--demo-feed=yes"}, "--demo-feed"},
        {{"--installed"}, "--installed"},
        {{"--installed", "com.tinct.games.ok,not a package"}, "not a package"},
        {{"--installed", "com.tinct.games.ok,,com.tinct.games.two"}, ""},
        {{"--installed", "com.tinct.games.ok,"}, ""},
        {{"--installed", "tinct"}, "tinct"},
        {{"--installed", "com.tinct/../etc"}, "com.tinct/../etc"},
        {{"--progress-trace"}, "--progress-trace"},
    };
    for (const auto& c : cases) {
        // A new folder for each row, so a data folder made by one failing row cannot make the next
        // ones fail too.
        test::ScratchFolder scratch;
        const auto data = scratch.path() / "data";
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        // The data folder goes first because some rows end in an option that lacks its value. With
        // {"--frames"} placed before it, --data-dir would stand where the missing value belongs.
        std::vector<std::string> args = {"--data-dir", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = runTinct(args);
        EXPECT_EQ(run.status, 2) << shown << "\n" << run.output;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the output begins with the prefix.
        EXPECT_EQ(run.output.rfind("tinct: ", 0), 0u) << shown << "\n" << run.output;
        // The quotes are part of the search: '0' is not found inside '1001', and a row with an
        // empty name, such as the doubled comma in --installed, looks for two quotes side by side.
        EXPECT_NE(run.output.find("'" + c.named + "'"), std::string::npos) << shown << "\n" << run.output;
        EXPECT_FALSE(std::filesystem::exists(data)) << shown << "started the game";
    }
}

TEST(TinctOptions, ValuesMayFollowAnEqualsSign) {
    test::ScratchFolder scratch;
    const auto run =
        runTinct({"--headless", "--frames=3", "--fps=30", "--seed=9", "--data-dir=" + scratch.str()});
    EXPECT_EQ(run.status, 0) << run.output;
    // The newline ends the number, so a seed of 90 would not pass for 9.
    EXPECT_NE(run.output.find("seed: 9\n"), std::string::npos) << run.output;
    // 3 frames at 30 a second make 3 / 30 = 0.1 s, so this one line depends on both --frames and
    // --fps being read.
    EXPECT_NE(run.output.find("quit after 3 frames, 0.1 s of game time"), std::string::npos) << run.output;
}

} // namespace
