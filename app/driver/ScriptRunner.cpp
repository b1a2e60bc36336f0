/*
 * Runs a parsed script against a live session, one command after another, and returns the
 * process's exit code: 0 when it passed, 1 when a command or an expectation failed or the run was
 * told to stop, 2 when the script could not be read or parsed or names something it cannot tap or
 * press. execute carries out one command and answers with a Step, and run decides from it whether
 * to go on. A failed expectation is only remembered, so the rest of the script still runs.
 */
#include "app/driver/ScriptRunner.h"

#include "app/driver/Screenshot.h"
#include "app/driver/Settle.h"
#include "app/driver/StateDump.h"
#include "app/play/BuiltInPlayer.h"
#include "app/play/GameLoop.h"
#include "app/play/NameResolver.h"
#include "app/play/Output.h"
#include "app/play/Session.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/components/Button.h"
#include "platform/PreferenceStore.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

void complain(const std::string& message) {
    // Flushed first, so that when both streams go to one place the message follows the output
    // printed before it.
    std::fflush(stdout);
    std::fprintf(stderr, "tinct: %s\n", message.c_str());
    std::fflush(stderr);
}

} // namespace

std::string ScriptRunner::scriptFileFault(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // The overload with ec does not throw. A path whose status cannot be read counts as missing
    // here too.
    if (!std::filesystem::exists(status)) return "no script file '" + file.string() + "'";
    if (std::filesystem::is_directory(status))
        return "the script '" + file.string() + "' is a folder, not a file";
    if (!std::filesystem::is_regular_file(status))
        return "the script '" + file.string() + "' is not a plain file";
    // Opened only to learn whether it can be; errno is read at once, before another call changes
    // it.
    if (std::ifstream probe(file, std::ios::binary); !probe)
        return "cannot read the script '" + file.string() + "': " + std::strerror(errno);
    return {};
}

std::string ScriptRunner::where(const ScriptCommand& c) const {
    return label_ + " line " + std::to_string(c.line);
}

int ScriptRunner::runFile(const std::filesystem::path& file) {
    if (std::string fault = scriptFileFault(file); !fault.empty()) {
        complain(fault);
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    // Checked again, as the file can change between the probe and this opening.
    if (!in) {
        complain("cannot read the script " + file.string());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return run(file.filename().string(), text.str());
}

int ScriptRunner::run(const std::string& label, std::string_view text) {
    label_ = label;
    // The whole text is parsed before the first command runs, so a script with a bad line leaves
    // the game untouched.
    const ScriptParse script = parseScript(text, session_.fps);
    if (!script.error.empty()) {
        complain(label_ + " " + script.error);
        return 2;
    }
    for (const ScriptCommand& c : script.commands) {
        const Step step = execute(c);
        // Ctrl-C or a termination request: the run ends as a quit does, but the script did not
        // finish, so it cannot pass.
        if (session_.stopRequested()) {
            // Comes before the look at step, so a stop gives 1 whatever the interrupted command
            // answered.
            complain(where(c) +
                     ": told to stop (Ctrl-C or a termination request); the rest of the script did not run");
            return 1;
        }
        if (step == Step::Stop2) return 2;
        if (step == Step::Stop1) return 1;
    }
    return failedExpectation_ ? 1 : 0;
}

ScriptRunner::Step ScriptRunner::execute(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Frames:
    case K::Wait:
        // As in the window: while it has no focus the game stands still, and no time passes.
        if (session_.app.isPaused()) {
            engine::log::info("script: the window has no focus; the game stands still");
            return Step::Next;
        }
        // Both commands end as a number of frames; framesFor turns the seconds into one.
        session_.frames(c.kind == K::Frames ? c.count : session_.framesFor(c.seconds));
        return Step::Next;
    case K::Focus:
        session_.app.setPaused(!c.focused);
        session_.loop.notePause(); // the pause hook (saving) runs as the pause begins
        return Step::Next;
    case K::Tap:
    case K::Press: {
        // An unknown name, or a press on something without a Button, is a mistake in the script
        // and ends it with 2. An object that is hidden or off the screen is only logged, and the
        // script goes on.
        Resolved r = NameResolver::resolve(c.name);
        if (!r.object) {
            complain(where(c) + ": " + r.error);
            return Step::Stop2;
        }
        if (c.kind == K::Press && !r.object->GetComponent<engine::Button>()) {
            complain(where(c) + ": '" + c.name + "' is not a control (it has no Button)");
            return Step::Stop2;
        }
        if (!r.object->activeInHierarchy())
            engine::log::info("script: '", c.name, "' is not shown; tapping where it would be");
        if (!Finger(session_.input, session_.app).tap(*r.object))
            engine::log::info("script: '", c.name, "' is off the screen; nothing tapped");
        return Step::Next;
    }
    case K::Back:
        session_.input.pressBack();
        return Step::Next;
    case K::SetPref:
        if (c.intValue) {
            session_.prefs.setInt(c.name, c.number);
        } else {
            session_.prefs.setString(c.name, c.text);
        }
        return Step::Next;
    case K::Solve: {
        BuiltInPlayer player(session_);
        // The limit is a point in the engine's time, counted from now. A stop request answers
        // Next, so that run reports the stop instead of a failure of the player.
        if (player.solve(session_.engine.time() + solveTimeLimit) || session_.stopRequested())
            return Step::Next;
        complain(where(c) + ": solve: " + player.failure());
        return Step::Stop1;
    }
    case K::Dip: {
        BuiltInPlayer player(session_);
        // The same time limit and the same treatment of a stop as for solve, but for one dip.
        if (player.dipRight(session_.engine.time() + solveTimeLimit) || session_.stopRequested())
            return Step::Next;
        complain(where(c) + ": dip: " + player.failure());
        return Step::Stop1;
    }
    case K::Settle:
        if (std::string fault = Settle::run(session_); !fault.empty()) {
            complain(where(c) + ": settle: " + fault);
            return Step::Stop1;
        }
        return Step::Next;
    case K::Dump:
        // Texts that are not UTF-8 (a pref a script wrote, say) are shown with replacement characters.
        printLine("dump " + StateDump::of(session_).dump(-1, ' ', false,
                                                         nlohmann::ordered_json::error_handler_t::replace));
        return Step::Next;
    case K::Screenshot:
        // A run without an ad network gets an empty overlay. The paused state is passed on, so a
        // picture taken after "focus lost" carries the veil.
        if (std::string fault =
                writeScreenshot(session_.engine, c.text,
                                session_.ads ? session_.ads->screen().overlay() : platform::AdOverlay{},
                                c.grey, session_.app.isPaused());
            !fault.empty()) {
            complain(where(c) + ": screenshot: " + fault);
            return Step::Stop1;
        }
        return Step::Next;
    case K::Ad:
        if (!session_.ads) {
            complain(where(c) + ": ad: this run has no ad network");
            return Step::Stop1;
        }
        session_.ads->answer(c.adFormat, c.adOutcome);
        return Step::Next;
    case K::Expect: {
        const Expectation& e = c.expectation;
        // Each expectation takes a fresh dump. It is gone after this line, which is fine because
        // the outcome holds its own copy of the value as text.
        const ExpectationOutcome outcome = ExpectationCheck::run(StateDump::of(session_), e);
        if (!outcome.passed) {
            // Makes run return 1 at the end. Answering Next lets later expectations report their
            // failures in the same run.
            failedExpectation_ = true;
            printLine("expect failed at " + where(c) + ": " + e.path + ": expected " + e.op + " " + e.value +
                      ", actual " + outcome.actual + (outcome.note.empty() ? "" : " (" + outcome.note + ")"));
        }
        return Step::Next;
    }
    }
    // Each case above returns by itself; this line serves only a kind that has no case.
    return Step::Next;
}
