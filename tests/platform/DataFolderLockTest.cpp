// The data folder's lock between real processes: a second taker is turned away and told who holds
// it, a killed holder frees it, a program the holder starts does not inherit it, and a folder where
// no lock can be had says so.

#include "platform/store/DataFolderLock.h"
#include "support/KillChild.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::DataFolderLock;
using State = DataFolderLock::State;

// A child process that takes the lock, says whether it got it and then waits to be killed.
class Holder {
public:
    explicit Holder(const fs::path& file) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const auto lock = DataFolderLock::take(file);
            const char got = lock.state() == State::Held ? 'y' : 'n';
            [[maybe_unused]] const ssize_t n = write(ready[1], &got, 1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char got = 0;
        held_ = pid_ > 0 && read(ready[0], &got, 1) == 1 && got == 'y';
        close(ready[0]);
    }
    ~Holder() { kill(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool held() const { return held_; }
    pid_t pid() const { return pid_; }
    void kill() { test::killChild(pid_); }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

TEST(DataFolderLock, ASecondTakerIsTurnedAwayUntilTheKilledHolderIsGone) {
    test::TempFolder dir;
    const fs::path file = dir / "tinct.lock";
    Holder holder(file);
    ASSERT_TRUE(holder.held());

    const auto second = DataFolderLock::take(file);
    EXPECT_EQ(second.state(), State::HeldElsewhere);
    EXPECT_EQ(second.holder(), holder.pid());

    holder.kill();
    const auto next = DataFolderLock::take(file);
    EXPECT_EQ(next.state(), State::Held) << next.error();
}

TEST(DataFolderLock, IsHeldUntilItGoesEvenWithinOneProcess) {
    test::TempFolder dir;
    const fs::path file = dir / "tinct.lock";
    std::optional<DataFolderLock> first(DataFolderLock::take(file));
    ASSERT_EQ(first->state(), State::Held);
    EXPECT_EQ(DataFolderLock::take(file).state(), State::HeldElsewhere);
    DataFolderLock moved = std::move(*first);
    first.reset();
    EXPECT_EQ(DataFolderLock::take(file).state(), State::HeldElsewhere) << "a moved lock is still held";
    moved = DataFolderLock::take(dir / "other.lock");
    EXPECT_EQ(DataFolderLock::take(file).state(), State::Held);
}

// A browser started for a store link outlives the game; it must not keep the folder locked.
TEST(DataFolderLock, AProgramStartedByTheHolderDoesNotKeepIt) {
    test::TempFolder dir;
    const fs::path file = dir / "tinct.lock";
    std::optional<DataFolderLock> lock(DataFolderLock::take(file));
    ASSERT_EQ(lock->state(), State::Held);
    pid_t started = -1;
    char sleep[] = "sleep", seconds[] = "600";
    char* argv[] = {sleep, seconds, nullptr};
    ASSERT_EQ(posix_spawnp(&started, "sleep", nullptr, nullptr, argv, environ), 0);
    lock.reset();

    const auto next = DataFolderLock::take(file);
    EXPECT_EQ(next.state(), State::Held) << "the started program holds the lock on";
    kill(started, SIGKILL);
    waitpid(started, nullptr, 0);
}

struct NoLock {
    const char* name;
    fs::path (*prepare)(const fs::path& dir); // returns the lock file to take
};

void PrintTo(const NoLock& c, std::ostream* out) {
    *out << c.name;
}

class LockUnavailable : public testing::TestWithParam<NoLock> {};

TEST_P(LockUnavailable, SaysWhyAndLeavesTheWayAsItWas) {
    test::TempFolder dir;
    const fs::path file = GetParam().prepare(dir.path());
    const auto lock = DataFolderLock::take(file);
    EXPECT_EQ(lock.state(), State::Unavailable);
    EXPECT_NE(lock.error().find(file.string()), std::string::npos) << lock.error();
    EXPECT_FALSE(fs::is_regular_file(file));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockUnavailable,
    testing::Values(NoLock{"FolderInThePlaceOfTheFile",
                           [](const fs::path& dir) {
                               fs::create_directory(dir / "tinct.lock");
                               return dir / "tinct.lock";
                           }},
                    NoLock{"NoSuchFolder", [](const fs::path& dir) { return dir / "gone" / "tinct.lock"; }}),
    [](const testing::TestParamInfo<NoLock>& info) { return std::string(info.param.name); });

} // namespace
