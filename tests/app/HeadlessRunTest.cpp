// Whole runs of the game without a window: the saves and the log land in the data folder, the
// frames hand the engine 1/fps s each, a scene that cannot load ends the run with its message,
// and a stop from outside still ends the run cleanly.

#include "support/RunTinct.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using test::readFile;
using test::runTinct;
using test::ScratchFolder;
namespace fs = std::filesystem;

TEST(TinctHeadlessRun, TenFramesCreateStoreAndLogInTheDataFolder) {
    ScratchFolder scratch;
    const auto data = scratch.path() / "fresh" / "data";
    const auto run = runTinct({"--headless", "--frames", "10", "--seed", "7", "--data-dir", data.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(data / "prefs.sqlite"));
    ASSERT_TRUE(fs::is_regular_file(data / "tinct.log"));

    const std::string log = readFile(data / "tinct.log");
    EXPECT_NE(log.find("seed: 7\n"), std::string::npos) << log;
    EXPECT_NE(log.find("quit after 10 frames"), std::string::npos) << log;
    // The console shows the same lines without the timestamps.
    EXPECT_NE(run.output.find("\nquit after 10 frames"), std::string::npos) << run.output;
}

TEST(TinctHeadlessRun, LogFileIsAppendedToRunAfterRun) {
    ScratchFolder scratch;
    for (const char* frames : {"1", "2"})
        ASSERT_EQ(runTinct({"--headless", "--frames", frames, "--data-dir", scratch.str()}).status, 0);
    const std::string log = readFile(scratch.path() / "tinct.log");
    const auto first = log.find("quit after 1 frames");
    const auto second = log.find("quit after 2 frames");
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(second, std::string::npos) << log;
    EXPECT_LT(first, second);
}

TEST(TinctHeadlessRun, EachFrameIsOneOverFpsSecondsOfGameTime) {
    struct Case {
        const char* fps;
        const char* frames;
        std::string expected;
    };
    for (const Case& c : {Case{"60", "10", "0.166667 s"}, Case{"30", "30", "1 s"}, Case{"50", "25", "0.5 s"},
                          Case{"1", "3", "3 s"}}) {
        ScratchFolder scratch;
        const auto run =
            runTinct({"--headless", "--fps", c.fps, "--frames", c.frames, "--data-dir", scratch.str()});
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string line =
            "quit after " + std::string(c.frames) + " frames, " + c.expected + " of game time";
        EXPECT_NE(run.output.find(line), std::string::npos) << "expected '" << line << "' in:\n"
                                                            << run.output;
    }
}

TEST(TinctHeadlessRun, SceneThatCannotLoadEndsTheRunWithItsMessage) {
    ScratchFolder scratch;
    const auto scenes = scratch.path() / "scenes";
    struct Case {
        const char* what;
        std::string buildList; // empty: no build.json at all
        std::string named;     // the message names this
    };
    for (const Case& c : {Case{"no build list", "", "build.json"},
                          Case{"build list that is not JSON", "{scenes", "build.json"},
                          Case{"first scene's file missing",
                               R"({"scenes": ["Nowhere", "MainMenu", "GamePlay"]})", "Nowhere"}}) {
        fs::remove_all(scenes);
        fs::create_directories(scenes);
        if (!c.buildList.empty()) test::writeFile(scenes / "build.json", c.buildList);
        const auto run = runTinct(
            {"--headless", "--frames", "5", "--scenes", scenes.string(), "--data-dir", scratch.str()});
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_EQ(run.output.find("quit after"), std::string::npos) << c.what << ": the loop ran\n"
                                                                    << run.output;
    }
}

TEST(TinctHeadlessRun, UnusableDataFolderStillPlaysAndSaysSo) {
    ScratchFolder scratch;
    const auto notAFolder = scratch.path() / "file";
    test::writeFile(notAFolder, "in the way");
    const auto run = runTinct({"--headless", "--frames", "3", "--data-dir", notAFolder.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("progress lasts only for this run"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quit after 3 frames"), std::string::npos) << run.output;
    EXPECT_EQ(readFile(notAFolder), "in the way");
}

// A run with no frame limit ends when it is told to stop, and still saves and logs its end.
TEST(TinctHeadlessRun, TerminationSignalEndsAnEndlessRunCleanly) {
    ScratchFolder scratch;
    const std::string binary = TINCT_BINARY, dataDir = scratch.str();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::freopen("/dev/null", "w", stderr);
        execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait until the game is in its loop; bounded so a broken start fails instead of hanging.
    const auto log = scratch.path() / "tinct.log";
    for (int i = 0; i < 3000 && readFile(log).find("loaded from") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(child, SIGTERM);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_NE(readFile(log).find("quit after"), std::string::npos) << readFile(log);
}

} // namespace
