// A script's expectations against a dump: numbers as numbers, texts as texts, everything else by
// its JSON text; paths through objects and lists.

#include "app/driver/Expectation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Shared by the cases below, with one value of each kind: whole number, fraction, text with a
// space, nested and empty lists, false and null. The time is what 0.2 becomes when a float is
// widened to a double.
const nlohmann::ordered_json dump = nlohmann::ordered_json::parse(R"({
  "frame": 12, "time": 0.20000000298, "scene": "GamePlay",
  "prefs": {"Level": 3, "Name": "Ann Lee"},
  "level": {"recipe": [[1, -1, -1, -1], [2, 5, -1, -1]], "i": 1, "selectedMasks": []},
  "ui": {"levelCompleteShown": false, "skipVisible": null}
})");

// The last column is the dump's value as text, not the script's: `12.0` matches `frame`, yet the
// outcome reports `12`.
TEST(Expectation, ComparesEachKindOfValueAsItIs) {
    struct Case {
        std::string path, op, value;
        bool passes;
        std::string actual;
    };
    // Equality on numbers needs a tolerance, and the orderings have to agree with it: the time is
    // about 3e-9 above 0.2, so `== 0.2` passes and `< 0.2` fails. A path that leads nowhere fails
    // and reports `(absent)`, which differs from a null that is there: `ui.skipVisible` equals
    // `null`. Stepping into a plain number, as `level.i.x` does, is absent too, and so is a
    // bracket position on an object, as in `prefs[0]`.
    const Case cases[] = {
        {"frame", "==", "12", true, "12"},
        {"frame", "==", "12.0", true, "12"},
        {"frame", "!=", "12", false, "12"},
        {"frame", "<", "13", true, "12"},
        {"frame", "<=", "12", true, "12"},
        {"frame", ">", "12", false, "12"},
        {"frame", ">=", "11", true, "12"},
        {"time", "==", "0.2", true, "0.20000000298"}, // frame times add up in floats
        {"time", "<", "0.2", false, "0.20000000298"},
        {"time", "<", "0.21", true, "0.20000000298"},
        {"prefs.Level", "==", "3", true, "3"},
        {"prefs.Name", "==", "Ann Lee", true, "Ann Lee"},
        {"prefs.Name", "==", "\"Ann Lee\"", true, "Ann Lee"},
        {"prefs.Name", "!=", "Ann", true, "Ann Lee"},
        {"prefs.Name", "<", "Bob", true, "Ann Lee"},
        {"scene", "==", "MainMenu", false, "GamePlay"},
        {"level.recipe", "==", "[[1,-1,-1,-1],[2,5,-1,-1]]", true, "[[1,-1,-1,-1],[2,5,-1,-1]]"},
        {"level.recipe", "==", "[[1, -1, -1, -1], [2, 5, -1, -1]]", true, "[[1,-1,-1,-1],[2,5,-1,-1]]"},
        {"level.recipe.1", "==", "[2, 5, -1, -1]", true, "[2,5,-1,-1]"},
        {"level.recipe.1.1", "==", "5", true, "5"},
        {"level.selectedMasks", "==", "[]", true, "[]"},
        {"ui.levelCompleteShown", "==", "false", true, "false"},
        {"ui.levelCompleteShown", "==", "true", false, "false"},
        {"ui.skipVisible", "==", "null", true, "null"},
        {"prefs.Diamonds", "==", "0", false, "(absent)"},
        {"level.recipe.2", "==", "[]", false, "(absent)"},
        {"level.i.x", "==", "1", false, "(absent)"},
        // Positions in brackets are the same positions.
        {"level.recipe[1]", "==", "[2, 5, -1, -1]", true, "[2,5,-1,-1]"},
        {"level.recipe[1][1]", "==", "5", true, "5"},
        {"level.recipe[1].1", "==", "5", true, "5"},
        {"level.recipe[2]", "==", "[]", false, "(absent)"},
        {"prefs[0]", "==", "3", false, "(absent)"},
        // After a dot, a position too large for any list is not there (and a digits key of an object is a
        // key).
        {"level.recipe.99999999999999999999", "==", "1", false, "(absent)"},
    };
    for (const auto& c : cases) {
        const auto outcome = ExpectationCheck::run(dump, {c.path, c.op, c.value});
        EXPECT_EQ(outcome.passed, c.passes) << c.path << " " << c.op << " " << c.value;
        EXPECT_EQ(outcome.actual, c.actual) << c.path;
    }
}

TEST(Expectation, PathsThatAreNoPathsSayWhy) {
    // The largest position taken in brackets is 2147483647, so the second row is one past it.
    // `[0]` has no key before its bracket, which is why it counts as an empty key and not as a bad
    // position.
    const std::pair<const char*, const char*> cases[] = {
        {"analytics[99999999999999999999]", "list position 99999999999999999999 is more than any list holds"},
        {"analytics[2147483648]", "list position 2147483648 is more than any list holds"},
        {"analytics[-1]", "a list position in brackets is a whole number"},
        {"analytics[1", "a list position in brackets is a whole number"},
        {"analytics[1]x", "a list position in brackets is a whole number"},
        {"[0]", "the path has an empty key"},
        {"level..i", "the path has an empty key"},
        {"level.", "the path has an empty key"},
    };
    // Matching a part of the message leaves the wording around it free; an empty answer, meaning
    // no fault, would fail here.
    for (const auto& [path, fault] : cases) {
        const std::string found = Expectation::pathFault(path);
        EXPECT_NE(found.find(fault), std::string::npos) << path << ": " << found;
    }
    // The huge number is fine after a dot, where it may be an object's key; in brackets it can
    // only be a position and is refused above.
    for (const char* path :
         {"analytics[2147483647]", "level.recipe[0][1]", "prefs.Level", "analytics.99999999999999999999"})
        EXPECT_EQ(Expectation::pathFault(path), "") << path;
}

// `nested(2)` gives `[[0]]`.
std::string nested(std::size_t depth, const std::string& inside = "0") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

TEST(Expectation, AValueNestedDeeperThanAnyDumpIsRefusedWithoutReadingItWhole) {
    const std::size_t limit = Expectation::maxValueDepth;
    EXPECT_EQ(Expectation::valueFault(nested(limit)), "");
    // Objects and lists count towards one depth: one brace and limit - 1 brackets land exactly on
    // the limit.
    EXPECT_EQ(Expectation::valueFault("{\"a\": " + nested(limit - 1) + "}"), "");
    EXPECT_EQ(Expectation::valueFault("\"" + std::string(1000, '[') + "\""), ""); // brackets in a text
    // The escaped quote must not end the text, or the 1000 braces after it would count as nesting.
    EXPECT_EQ(Expectation::valueFault("\"\\\"" + std::string(1000, '{') + "\""), "");
    for (const std::string& deep : {nested(limit + 1), std::string(limit + 1, '{'), nested(200000)})
        EXPECT_NE(Expectation::valueFault(deep).find("nests lists or objects more than 64 deep"),
                  std::string::npos)
            << deep.substr(0, 80);
    // Compared all the same (a program may build one), it is simply not the dump's value.
    for (const char* op : {"==", "!="}) {
        // The comparison has to come back with an outcome even at 200000 levels, where reading by
        // plain recursion could exhaust the stack.
        const auto outcome = ExpectationCheck::run(dump, {"level.recipe", op, nested(200000)});
        EXPECT_EQ(outcome.passed, std::string(op) == "!=") << op;
        EXPECT_EQ(outcome.actual, "[[1,-1,-1,-1],[2,5,-1,-1]]");
    }
    // The value is `[[1,-1,-1,-1]]`, only the first of the dump's two rows, so a list that matches
    // in part is still unequal.
    const auto shallow =
        ExpectationCheck::run(dump, {"level.recipe", "==", "[" + nested(1, "1,-1,-1,-1") + "]"});
    EXPECT_FALSE(shallow.passed);
}

TEST(Expectation, ATextAgainstANumberFailsAndSaysWhy) {
    // The dump's side is a number here, so the failure comes with a note instead of a comparison
    // as texts.
    const auto outcome = ExpectationCheck::run(dump, {"frame", "==", "twelve"});
    EXPECT_FALSE(outcome.passed);
    EXPECT_NE(outcome.note.find("'twelve' is not a number"), std::string::npos) << outcome.note;
}

} // namespace
