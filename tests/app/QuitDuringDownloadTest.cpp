// A quit never waits for the network: a termination request while the feed's server holds the
// main document ends the real game within a second, and what the run stored is there for the
// next one.

#include "RunTinct.h"
#include "support/FeedServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

namespace fs = std::filesystem;
using test::readFile;

// The binary with `args`, what it prints going to `output`; -1 when it could not start.
pid_t startTinct(const std::vector<std::string>& args, const fs::path& output) {
    std::vector<std::string> all = {TINCT_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t child = fork();
    if (child == 0) {
        std::freopen(output.c_str(), "w", stdout);
        dup2(fileno(stdout), fileno(stderr));
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

TEST(QuitDuringDownload, ATerminationRequestEndsTheGameWithinASecondAndKeepsWhatItStored) {
    test::TempFolder scratch;
    const fs::path data = scratch / "data";
    test::FeedServer feed;
    feed.putDocument("/main.plist", {{"BannerLinks", feed.url("/banner.plist")}});
    feed.hold("/main.plist"); // as a server that never answers would, for 20 s
    test::writeFile(scratch / "long.tinct", "set-pref Diamonds int 321\nwait 86400\n");

    const pid_t child = startTinct({"--seed", "4", "--data-dir", data.string(), "--feed-url",
                                    feed.url("/main.plist"), "--script", (scratch / "long.tinct").string()},
                                   scratch / "output.txt");
    ASSERT_GT(child, 0);
    // The bounds only keep a run that ignores the signal from hanging the suite.
    for (int i = 0; i < 3000 && feed.requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(feed.requests(), std::vector<std::string>{"/main.plist"}) << readFile(scratch / "output.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the script is in its wait

    const auto signalled = std::chrono::steady_clock::now();
    kill(child, SIGTERM);
    int raw = 0;
    bool ended = false;
    for (int i = 0; i < 6000 && !ended; ++i) {
        ended = waitpid(child, &raw, WNOHANG) == child;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto took = std::chrono::steady_clock::now() - signalled;
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &raw, 0);
    }
    feed.release("/main.plist");
    ASSERT_TRUE(ended) << "the run went on after the signal";
    EXPECT_LT(took, std::chrono::seconds(1)) << "the quit waited for the held download";
    const std::string printed = readFile(scratch / "output.txt");
    EXPECT_TRUE(WIFEXITED(raw)) << printed;
    EXPECT_NE(printed.find("told to stop"), std::string::npos) << printed;

    test::writeFile(scratch / "check.tinct", "expect prefs.Diamonds == 321\n");
    const auto after =
        test::runTinct({"--data-dir", data.string(), "--script", (scratch / "check.tinct").string()});
    EXPECT_EQ(after.status, 0) << "what the script stored was not saved\n" << after.output;
}

} // namespace
