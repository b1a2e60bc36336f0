// Ctrl-C and a termination request end a driven run within a frame, whatever it is doing (a
// script's `frames` or `wait`, the built-in player's levels), and the run saves as a quit does:
// what the script stored is there for the next run.

#include "support/RunTinct.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

namespace fs = std::filesystem;
using test::readFile;

struct Interrupted {
    const char* what;
    int signal;
    std::string script;             // empty: the built-in player plays instead
    std::vector<std::string> extra; // more options
};

void PrintTo(const Interrupted& c, std::ostream* os) {
    *os << c.what;
}

class StopSignal : public ::testing::TestWithParam<Interrupted> {
protected:
    test::TempFolder scratch;
    fs::path data = scratch / "data";
    fs::path output() const { return scratch / "output.txt"; } // what the run printed

    // Starts the binary, waits until its first scene is in, signals it and reaps it. The waits
    // are bounded so that a run that ignores the signal fails instead of hanging.
    int runAndSignal(const std::vector<std::string>& args, int signal) {
        std::vector<std::string> all = {"--seed", "4", "--data-dir", data.string()};
        all.insert(all.end(), args.begin(), args.end());
        const pid_t child = test::startTinct(all, output());
        if (child == -1) return -1;
        for (int i = 0; i < 3000 && readFile(data / "tinct.log").find("loaded from") == std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // into the long command
        kill(child, signal);
        int raw = 0;
        for (int i = 0; i < 6000; ++i) {
            if (waitpid(child, &raw, WNOHANG) == child) return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(child, SIGKILL);
        waitpid(child, &raw, 0);
        ADD_FAILURE() << "the run went on after the signal";
        return -1;
    }
};

TEST_P(StopSignal, EndsTheRunAtOnceAndSavesAsAQuitDoes) {
    const Interrupted& c = GetParam();
    std::vector<std::string> args = c.extra;
    if (!c.script.empty()) {
        test::writeFile(scratch / "long.tinct", c.script);
        args.insert(args.end(), {"--script", (scratch / "long.tinct").string()});
    }
    // The driver did not finish what it was asked to do: it cannot pass.
    EXPECT_EQ(runAndSignal(args, c.signal), 1);
    const std::string printed = readFile(output());
    EXPECT_NE(printed.find("told to stop"), std::string::npos) << printed;
    EXPECT_NE(readFile(data / "tinct.log").find("quit after"), std::string::npos) << printed;

    if (!c.script.empty()) {
        test::writeFile(scratch / "check.tinct", "expect prefs.Diamonds == 321\n");
        const auto after =
            test::runTinct({"--data-dir", data.string(), "--script", (scratch / "check.tinct").string()});
        EXPECT_EQ(after.status, 0) << "what the script stored was not saved\n" << after.output;
    }
}

const std::string storeThen = "set-pref Diamonds int 321\n";

INSTANTIATE_TEST_SUITE_P(
    Drivers, StopSignal,
    ::testing::Values(
        Interrupted{"TermDuringWait", SIGTERM, storeThen + "wait 86400\ndump\n", {}},
        Interrupted{"CtrlCDuringWait", SIGINT, storeThen + "wait 86400\ndump\n", {}},
        Interrupted{"TermDuringFrames", SIGTERM, storeThen + "frames 5184000\n", {}},
        Interrupted{"CtrlCDuringFrames", SIGINT, storeThen + "frames 5184000\nframes 5184000\n", {}},
        Interrupted{"TermDuringAutoplay", SIGTERM, "", {"--autoplay", "100000", "--mistakes", "0.2"}},
        Interrupted{"CtrlCDuringAutoplay", SIGINT, "", {"--autoplay", "100000"}}),
    [](const ::testing::TestParamInfo<Interrupted>& info) { return std::string(info.param.what); });

} // namespace
