// The limits of a script's `frames` and `wait`: a day of game time at the run's frame rate is
// the most one command may ask for; one frame or a hair of a second more is refused.

#include "app/ScriptCommand.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a one-line script, the frame rate it is parsed at, and whether the parser
// takes it.
struct Limit {
    const char* line;
    int fps;
    bool accepted;
};

class ScriptLimits : public ::testing::TestWithParam<Limit> {};

// An accepted line leaves an empty error and exactly one command; a refused one must leave no
// command behind, so a caller cannot run part of it.
TEST_P(ScriptLimits, ADayOfGameTimeIsTheMostOneCommandAsksFor) {
    const Limit& c = GetParam();
    const ScriptParse parsed = parseScript(c.line, c.fps);
    if (c.accepted) {
        EXPECT_EQ(parsed.error, "") << c.line << " at " << c.fps << " fps";
        EXPECT_EQ(parsed.commands.size(), 1u) << c.line;
    } else {
        EXPECT_NE(parsed.error.find("is more than a day of game time"), std::string::npos) << parsed.error;
        EXPECT_TRUE(parsed.commands.empty()) << c.line;
    }
}

// A day is 86400 seconds, so the frame limit scales with the rate: 86400 * 60 = 5184000, and 86400
// * 1000 = 86400000. The limit of `wait` is in seconds and stays the same at any rate. The extreme
// rows probe number handling: 18446744073709551615 is the largest unsigned 64-bit value, 1e309 is
// too big for a double and refused, while 1e-400 is too small for one and still accepted.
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

// Both amounts come through the parser exactly, neither clamped nor rounded, each in its own unit.
TEST(ScriptLimits, ACommandAtTheLimitRunsItsWholeTime) {
    const ScriptParse parsed = parseScript("frames 5184000\nwait 86400\n", 60);
    ASSERT_EQ(parsed.commands.size(), 2u) << parsed.error;
    EXPECT_EQ(parsed.commands[0].count, 5184000u);
    EXPECT_EQ(parsed.commands[1].seconds, 86400.0);
}

TEST(ScriptSettle, TakesNothingAfterIt) {
    // The text from `#` on is a comment, so it does not count as an argument.
    const ScriptParse good = parseScript("settle\nsettle # the feed\n", 60);
    ASSERT_EQ(good.error, "");
    ASSERT_EQ(good.commands.size(), 2u);
    EXPECT_EQ(good.commands[0].kind, ScriptCommand::Kind::Settle);
    const ScriptParse bad = parseScript("settle 5\n", 60);
    EXPECT_EQ(bad.error, "line 1: 'settle' takes nothing after it, not '5'");
}

} // namespace
