#pragma once
// --script: runs a driver script's commands (ScriptCommand) against the game, in order. The
// whole file is read first, so a line that is no command stops the run before anything runs.
//
// Exit status: 2 when a line is no command, or a NAME names nothing in the scene at that moment
// (the run stops there, with the line's number); 1 when an expectation failed (the run goes on
// to its end, each failure printed as it happens), `solve` could not win the level, a
// `screenshot` could not be written or a `settle` found something still pending after its limit
// (the run stops there), or Ctrl-C or a termination request
// stopped the run (within a frame, saving as a quit does) before the script's end; 0 otherwise.
// A script file that is missing, a folder or unreadable is a bad command line (2).

#include "app/driver/ScriptCommand.h"

#include <filesystem>
#include <string>

struct Session;

class ScriptRunner {
public:
    static constexpr double solveTimeLimit = 120; // seconds of game time

    explicit ScriptRunner(Session& session) : session_(session) {}

    int runFile(const std::filesystem::path& file);
    // Why the file cannot be a script (missing, a folder, unreadable); empty when it can be read.
    static std::string scriptFileFault(const std::filesystem::path& file);
    int run(const std::string& label, std::string_view text);

private:
    enum class Step { Next, Stop1, Stop2 };
    Step execute(const ScriptCommand& c);
    std::string where(const ScriptCommand& c) const;

    Session& session_;
    std::string label_;
    bool failedExpectation_ = false;
};
