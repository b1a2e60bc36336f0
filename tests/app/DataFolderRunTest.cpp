// Whole runs on one data folder: a second copy of the game is turned away while the first runs,
// a killed first copy does not block the next start, and a folder where no lock can be taken is
// played from its saved progress without being written.

#include "platform/store/SqlitePreferenceStore.h"
#include "support/KillChild.h"
#include "support/RunTinct.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;
using test::readFile;
using test::runTinct;
using test::ScratchFolder;
using Value = platform::PreferenceStore::Value;
using Entries = std::vector<std::pair<std::string, Value>>;

// The game running with no frame limit on a data folder, as a player leaves it open.
class RunningGame {
public:
    explicit RunningGame(const fs::path& dataDir) {
        const std::string binary = TINCT_BINARY, data = dataDir.string();
        pid_ = fork();
        if (pid_ == 0) {
            std::freopen("/dev/null", "w", stderr);
            execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", data.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // Until it is in its loop; bounded so a broken start fails instead of hanging.
        for (int i = 0; i < 3000 && readFile(dataDir / "tinct.log").find("loaded from") == std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~RunningGame() { kill(); }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool started() const { return pid_ > 0; }
    void kill() { test::killChild(pid_); }

private:
    pid_t pid_ = -1;
};

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(TinctDataFolder, ASecondCopyIsTurnedAwayAndAKilledFirstCopyBlocksNothing) {
    ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    RunningGame first(data);
    ASSERT_TRUE(first.started());
    ASSERT_NE(readFile(data / "tinct.log").find("loaded from"), std::string::npos)
        << readFile(data / "tinct.log");

    const auto second = runTinct({"--headless", "--frames", "5", "--data-dir", data.string()});
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("already running with the data folder " + data.string()), std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("quit after"), std::string::npos) << "the second copy played:\n"
                                                                   << second.output;
    EXPECT_EQ(count(readFile(data / "tinct.log"), " starting"), 1u)
        << "the second copy wrote the first's log";

    first.kill();
    const auto next = runTinct({"--headless", "--frames", "5", "--data-dir", data.string()});
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_NE(next.output.find("quit after 5 frames"), std::string::npos) << next.output;
}

// Every run stores "IsFromGamePlay" at its start, so a run that writes nothing leaves it absent.
TEST(TinctDataFolder, WithoutALockTheSavedProgressIsPlayedAndNothingIsWritten) {
    ScratchFolder scratch;
    const fs::path data = scratch.path();
    const Entries saved = {{"Diamonds", 120}, {"Level", 5}};
    {
        auto store = SqlitePreferenceStore::open(data / "prefs.sqlite");
        store->setMany({saved.begin(), saved.end()});
    }
    fs::create_directory(data / "tinct.lock");

    const auto run = runTinct({"--headless", "--frames", "30", "--data-dir", data.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("tinct.lock"), std::string::npos) << run.output;
    EXPECT_EQ(count(run.output, "stay in memory"), 1u) << run.output;
    EXPECT_EQ(SqlitePreferenceStore::open(data / "prefs.sqlite")->entries(), saved);

    fs::remove(data / "tinct.lock");
    ASSERT_EQ(runTinct({"--headless", "--frames", "30", "--data-dir", data.string()}).status, 0);
    EXPECT_TRUE(SqlitePreferenceStore::open(data / "prefs.sqlite")->hasKey("IsFromGamePlay"))
        << "a run with the lock writes as before";
}

} // namespace
