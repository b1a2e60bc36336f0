// The limits of a script's `frames` and `wait`: a day of game time at the run's frame rate is
// the most one command may ask for; one frame or a hair of a second more is refused. The `ad`
// command's words.

#include "app/driver/ScriptCommand.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A row pairs one script line with the frame rate given to parseScript, because `frames` is
// limited in frames and `wait` in seconds: 86400 s at 60 fps allows 5184000 frames, at 1 fps only
// 86400.
struct Limit {
    const char* line;
    int fps;
    bool accepted;
};

class ScriptLimits : public ::testing::TestWithParam<Limit> {};

TEST_P(ScriptLimits, ADayOfGameTimeIsTheMostOneCommandAsksFor) {
    const Limit& c = GetParam();
    const ScriptParse parsed = parseScript(c.line, c.fps);
    if (c.accepted) {
        EXPECT_EQ(parsed.error, "") << c.line << " at " << c.fps << " fps";
        EXPECT_EQ(parsed.commands.size(), 1u) << c.line;
    } else {
        // Only this fragment is matched, since the rest of the message changes from row to row
        // with the line's own number and the rate.
        EXPECT_NE(parsed.error.find("is more than a day of game time"), std::string::npos) << parsed.error;
        // A refused line must leave no command behind, so a caller cannot run part of a refused
        // script.
        EXPECT_TRUE(parsed.commands.empty()) << c.line;
    }
}

// The first rows stand on either side of the limit at three rates. The rest strain the number
// reading: 18446744073709551615 is the largest unsigned 64-bit value, 9.3e18 lies just past the
// signed range, 1e309 is past the largest double, and 1e-400 is too small for a double yet still a
// valid short wait.
INSTANTIATE_TEST_SUITE_P(Table, ScriptLimits,
                         ::testing::Values(Limit{"frames 5184000", 60, true},
                                           Limit{"frames 5184001", 60, false}, Limit{"frames 86400", 1, true},
                                           Limit{"frames 86401", 1, false},
                                           Limit{"frames 86400000", 1000, true},
                                           Limit{"frames 86400001", 1000, false},
                                           Limit{"frames 18446744073709551615", 1000, false},
                                           Limit{"wait 86400", 60, true}, Limit{"wait 86400.001", 60, false},
                                           Limit{"wait 86400", 1000, true}, Limit{"wait 1e-400", 60, true},
                                           Limit{"wait 9.3e18", 60, false}, Limit{"wait 1e309", 60, false}));

// The limit itself must come through unclamped and unrounded. This plain test can share the suite
// name because GoogleTest registers the table's tests under Table/ScriptLimits.
TEST(ScriptLimits, ACommandAtTheLimitRunsItsWholeTime) {
    const ScriptParse parsed = parseScript("frames 5184000\nwait 86400\n", 60);
    ASSERT_EQ(parsed.commands.size(), 2u) << parsed.error;
    EXPECT_EQ(parsed.commands[0].count, 5184000u);
    EXPECT_EQ(parsed.commands[1].seconds, 86400.0);
}

// `ad FORMAT OUTCOME` reads the network's words, and a wrong word is named with the choices.
struct AdLine {
    const char* line;
    const char* fault; // empty: accepted
    // The defaults let a refused row stop after its fault; the test compares format and outcome
    // only for accepted rows.
    platform::AdFormat format = platform::AdFormat::Banner;
    platform::AdOutcome outcome = platform::AdOutcome::Load;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in AdLine's namespace; a
// failing row then shows its script line.
void PrintTo(const AdLine& c, std::ostream* out) {
    *out << c.line;
}

class ScriptAdCommand : public ::testing::TestWithParam<AdLine> {};

TEST_P(ScriptAdCommand, ReadsAFormatAndAnOutcomeOrSaysWhichWordIsWrong) {
    const AdLine& c = GetParam();
    const ScriptParse parsed = parseScript(std::string("frames 1\n") + c.line + "\n", 60);
    if (std::string(c.fault).empty()) {
        ASSERT_EQ(parsed.error, "") << c.line;
        ASSERT_EQ(parsed.commands.size(), 2u);
        const ScriptCommand& ad = parsed.commands[1];
        EXPECT_EQ(ad.kind, ScriptCommand::Kind::Ad);
        EXPECT_EQ(ad.line, 2);
        EXPECT_EQ(ad.adFormat, c.format);
        EXPECT_EQ(ad.adOutcome, c.outcome);
    } else {
        // rfind from position 0 can match only at the start, so a result of 0 means the message
        // begins with this prefix.
        EXPECT_EQ(parsed.error.rfind("line 2: ", 0), 0u) << parsed.error;
        EXPECT_NE(parsed.error.find(c.fault), std::string::npos) << parsed.error;
        EXPECT_TRUE(parsed.commands.empty());
    }
}

using platform::AdFormat;
using platform::AdOutcome;
constexpr const char* formatChoices = "one of banner, interstitial, rewarded";
constexpr const char* outcomeChoices = "one of load, fail, open, close, complete, close-early";

// Extra spaces and a trailing comment are allowed, but words are matched by exact case. Tests are
// named by index because GoogleTest names cannot hold the spaces of a script line.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptAdCommand,
    ::testing::Values(AdLine{"ad banner load", "", AdFormat::Banner, AdOutcome::Load},
                      AdLine{"ad banner open", "", AdFormat::Banner, AdOutcome::Open},
                      AdLine{"ad interstitial fail", "", AdFormat::Interstitial, AdOutcome::Fail},
                      AdLine{"ad interstitial close", "", AdFormat::Interstitial, AdOutcome::Close},
                      AdLine{"ad rewarded complete", "", AdFormat::Rewarded, AdOutcome::Complete},
                      AdLine{"  ad   rewarded   close-early  # comment", "", AdFormat::Rewarded,
                             AdOutcome::CloseEarly},
                      AdLine{"ad", "ad wants FORMAT OUTCOME"},
                      AdLine{"ad rewarded", "ad wants FORMAT OUTCOME"},
                      AdLine{"ad rewarded load now", "ad wants FORMAT OUTCOME"},
                      AdLine{"ad video load", "'video' is no ad format; "},
                      AdLine{"ad Rewarded load", "'Rewarded' is no ad format; "},
                      AdLine{"ad rewarded finish", "'finish' is no outcome; "},
                      AdLine{"ad rewarded close_early", "'close_early' is no outcome; "}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

TEST(ScriptAdCommand, AWrongWordNamesEveryChoice) {
    EXPECT_NE(parseScript("ad video load", 60).error.find(formatChoices), std::string::npos);
    EXPECT_NE(parseScript("ad banner shown", 60).error.find(outcomeChoices), std::string::npos);
    // A missing outcome also lists the formats, although the format given was right.
    EXPECT_NE(parseScript("ad banner", 60).error.find(formatChoices), std::string::npos);
}

TEST(ScriptSettle, TakesNothingAfterIt) {
    const ScriptParse good = parseScript("settle\nsettle # the feed\n", 60);
    ASSERT_EQ(good.error, "");
    ASSERT_EQ(good.commands.size(), 2u);
    EXPECT_EQ(good.commands[0].kind, ScriptCommand::Kind::Settle);
    const ScriptParse bad = parseScript("settle 5\n", 60);
    EXPECT_EQ(bad.error, "line 1: 'settle' takes nothing after it, not '5'");
}

TEST(ScriptFocus, LostOrBackAndNothingElse) {
    const ScriptParse good = parseScript("focus lost\nfocus back # again\n", 60);
    ASSERT_EQ(good.error, "");
    ASSERT_EQ(good.commands.size(), 2u);
    EXPECT_EQ(good.commands[0].kind, ScriptCommand::Kind::Focus);
    EXPECT_FALSE(good.commands[0].focused);
    EXPECT_TRUE(good.commands[1].focused);
    // Missing, unknown, surplus and wrongly cased words all get the same message.
    for (const char* bad : {"focus", "focus away", "focus lost now", "focus Lost"})
        EXPECT_NE(parseScript(std::string(bad) + "\n", 60).error.find("focus wants lost or back"),
                  std::string::npos)
            << bad;
}

TEST(ScriptExpect, AValueNestedDeeperThanAnyDumpIsRefusedAtItsLine) {
    // The brackets are never closed, so the depth limit has to be reported before the text's end
    // is reached; a parser recursing once per bracket could exhaust the stack here.
    const std::string deep(100000, '[');
    const ScriptParse parsed = parseScript("dump\nexpect level.recipe == " + deep + "\n", 60);
    EXPECT_EQ(parsed.error,
              "line 2: expect level.recipe: the value nests lists or objects more than 64 deep");
    EXPECT_TRUE(parsed.commands.empty());
    // Ordinary nesting, two deep here, still parses.
    EXPECT_EQ(parseScript("expect level.recipe == [[0, 3, -1, -1]]", 60).error, "");
}

} // namespace
