#pragma once
// A script's `expect PATH OP VALUE` against a dump.
//   PATH   keys joined by dots, list positions as numbers or in brackets: prefs.Level,
//          level.recipe.0.1, level.recipe[0][1], analytics[2]
//   OP     == != < <= > >=
//   VALUE  the rest of the line. Against a number it is read as a number (equal within a
//          millionth, as frame times add up in floats); against a text it is a text (quotes
//          optional: "Level 1" and Level 1 are the same); against anything else (true, false,
//          null, lists, objects) it is read as JSON and the two compare by their JSON text.
//          A value nested deeper than maxValueDepth is refused (valueFault).
// A path that leads nowhere fails.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

struct Expectation {
    std::string path;
    std::string op;
    std::string value;

    // No list holds more than this many entries; a position in brackets beyond it is a mistake.
    static constexpr std::size_t maxIndex = 2147483647;
    // No dump nests lists and objects this deep; a VALUE that does can never match, and reading
    // it whole would take the stack with it.
    static constexpr std::size_t maxValueDepth = 64;

    static bool isOperator(const std::string& op);
    // What is wrong with the path as written (an empty key, a bracket that is not a list
    // position, a position no list can have); empty when it is a path.
    static std::string pathFault(const std::string& path);
    // What is wrong with the value as written (lists and objects nested beyond maxValueDepth);
    // empty when it can be compared.
    static std::string valueFault(const std::string& value);
};

struct ExpectationOutcome {
    bool passed = false;
    std::string actual; // as it would be written in a script; "(absent)" for a path that leads nowhere
    std::string note;   // why it could not be compared, when it could not
};

class ExpectationCheck {
public:
    static ExpectationOutcome run(const nlohmann::ordered_json& dump, const Expectation& e);
    // The value at the path; null when the path leads nowhere.
    static const nlohmann::ordered_json* find(const nlohmann::ordered_json& dump, const std::string& path);
};
