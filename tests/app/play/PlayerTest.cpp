// The built-in player through the real binary on the game's own scenes and assets: it gets from
// the first scene into play, wins levels with and without mistakes, finishes a level after wrong
// dips, and gives up on a level it cannot win after the dips a level may take, saying so.

#include "support/RunTinct.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using test::runTinct;

class PlayerTest : public ::testing::Test {
protected:
    test::Run tinct(std::vector<std::string> args) {
        std::vector<std::string> all = {"--seed", "3", "--data-dir", (scratch.path() / "data").string()};
        all.insert(all.end(), args.begin(), args.end());
        return runTinct(all);
    }
    test::Run script(const std::string& text) {
        const fs::path file = scratch.path() / "play.tinct";
        test::writeFile(file, text);
        return tinct({"--script", file.string()});
    }

    test::ScratchFolder scratch;
};

struct Solved {
    int level, layers, dips, diamonds;
};

std::vector<Solved> solvedLines(const std::string& output) {
    static const std::regex line(R"(^level (\d+) solved: (\d+) layers, (\d+) dips, diamonds (\d+)$)");
    std::vector<Solved> out;
    std::istringstream in(output);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line))
            out.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])});
    }
    return out;
}

TEST_F(PlayerTest, AutoplayGoesFromTheFirstSceneThroughLevelsWithAndWithoutMistakes) {
    for (const char* mistakes : {"0", "0.5"}) {
        fs::remove_all(scratch.path() / "data");
        const auto run = tinct({"--autoplay", "3", "--mistakes", mistakes});
        ASSERT_EQ(run.status, 0) << "mistakes " << mistakes << "\n" << run.output;
        const auto solved = solvedLines(run.output);
        ASSERT_EQ(solved.size(), 3u) << run.output;
        const int layers[] = {1, 2, 2};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(solved[k].level, k + 1);
            EXPECT_EQ(solved[k].layers, layers[k]);
            EXPECT_EQ(solved[k].diamonds, 50 * (k + 1)) << "Continue pays 50";
            if (std::string(mistakes) == "0") {
                EXPECT_EQ(solved[k].dips, solved[k].layers) << "one right dip per layer";
            } else {
                EXPECT_GE(solved[k].dips, solved[k].layers);
            }
        }
    }
}

TEST_F(PlayerTest, AutoplayStartsAtTheStoredLevel) {
    ASSERT_EQ(script("set-pref Level int 11\n").status, 0);
    const auto run = tinct({"--autoplay", "1"});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto solved = solvedLines(run.output);
    ASSERT_EQ(solved.size(), 1u) << run.output;
    EXPECT_EQ(solved[0].level, 11);
    EXPECT_EQ(solved[0].layers, 4) << "level 11 and above: three masked layers over the bottom one";
    EXPECT_EQ(solved[0].dips, 4);
}

TEST_F(PlayerTest, AutoplayThatCannotWinGivesUpAfterTheDipsALevelMayTake) {
    const auto run = tinct({"--autoplay", "2", "--mistakes", "1"});
    EXPECT_EQ(run.status, 1) << run.output;
    // Every dip a mistake: more time for each, so it is the count of dips that ends it, and the line says so.
    EXPECT_NE(run.output.find(
                  "level 1 not solved: gave up after 40 dips (40 for each of its 1 layer) without a win"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("timed out"), std::string::npos) << run.output;
    EXPECT_TRUE(solvedLines(run.output).empty()) << run.output;
}

TEST_F(PlayerTest, SolveFinishesALevelAfterWrongDipsThenContinueStartsTheNext) {
    // A masked dip is always wrong at the bottom, whose recipe layer never has a mask.
    const auto run = script("set-pref Accepted int 1\n"
                            "set-pref Level int 2\n"
                            "wait 2.2\n" // the play button fades in before it can be pressed
                            "press play\n"
                            "wait 3\n" // the dipping object's entrance ends by releasing any masks
                            "press mask0\n"
                            "wait 0.2\n"
                            "expect level.selectedMasks != []\n"
                            "press color0\n"
                            "wait 0.2\n"
                            "tap dipper\n"
                            "wait 2.5\n"
                            "expect ui.resetPulsing == true\n"
                            "expect level.record == []\n"
                            "expect level.i == 0\n"
                            "expect level.playerLayers == 1\n"
                            "solve\n"
                            "expect ui.levelCompleteShown == true\n"
                            "expect flags.isGameOver == true\n"
                            "expect prefs.Level == 3\n"
                            "expect analytics == [\"Level Complete\"]\n"
                            "expect audio.oneShots.0 == sounds/dip\n"
                            "press continue\n"
                            "wait 4\n"
                            "expect level.number == 3\n"
                            "expect level.record == []\n"
                            "expect flags.isGameOver == false\n"
                            "expect prefs.Diamonds == 50\n"
                            "expect ui.gameDiamondText == 50\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(PlayerTest, SkippingForTwoHundredDiamondsStartsTheNextLevel) {
    const auto run = script("set-pref Accepted int 1\n"
                            "set-pref Diamonds int 200\n"
                            "wait 2.2\n" // the play button fades in before it can be pressed
                            "press play\n"
                            "wait 1\n"
                            "expect ui.skipVisible == diamonds\n"
                            "press skip-diamonds\n"
                            "frames 2\n"
                            "expect prefs.Diamonds == 0\n"
                            "expect prefs.Level == 2\n"
                            "expect level.number == 1\n"
                            "wait 1.5\n"
                            "expect prefs.Level == 2\n"
                            "expect level.number == 2\n"
                            "expect ui.skipVisible == video\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

} // namespace
