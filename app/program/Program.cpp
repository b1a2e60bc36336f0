#include "app/program/Program.h"

#include "app/play/MonkeyPlay.h"
#include "app/program/GameStatics.h"
#include "app/program/MonkeyFolder.h"
#include "app/program/Run.h"
#include "app/program/RunSeed.h"
#include "base/Log.h"
#include "platform/log/FileLog.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace {

// Random play: the game started again and again on the same data folder, in this process, until
// every input is sent or a rule breaks; each start begins from the process-wide state of a fresh one.
int playMonkey(const Options& options, const platform::DataFolder& data,
               const platform::DataFolderLock* lock) {
    MonkeyPlay monkey(options.seed.value_or(seedFromClock()), *options.monkey, options.monkeyPace);
    int status = 0;
    do {
        status = Run(options, data, lock, &monkey).play();
        GameStatics::reset();
    } while (status == 0 && monkey.wantsRestart());
    std::fputs(monkey.report().c_str(), stdout);
    std::fflush(stdout);
    return monkey.broken() || status != 0 ? 1 : 0;
}

int runGameIn(const Options& options, const std::filesystem::path& dataDir) {
    const auto data = platform::DataFolder::prepare(dataDir);
    // Taken before the log file opens and held until the run ends: a second copy leaves the first
    // one's log and store alone.
    std::optional<platform::DataFolderLock> lock;
    if (data.ok()) {
        lock.emplace(platform::DataFolderLock::take(data.lockFile()));
        if (lock->state() == platform::DataFolderLock::State::HeldElsewhere) {
            const std::string process =
                lock->holder() ? " (process " + std::to_string(lock->holder()) + ")" : "";
            engine::log::info("tinct: the game is already running with the data folder ",
                              data.path().string(), process, "; close it first or choose another --data-dir");
            return 1;
        }
    }
    // Random play says only what it found; the game's own lines go to the log file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> quiet(
        options.monkey ? std::fopen("/dev/null", "w") : nullptr,
        [](std::FILE* f) { return f ? std::fclose(f) : 0; });
    // No usable folder: no log file either, rather than one in whatever folder we run from.
    std::optional<platform::FileLog> fileLog;
    if (data.ok()) fileLog.emplace(data.logFile(), quiet ? quiet.get() : stderr);
    engine::log::info("tinct ", TINCT_VERSION, " starting");
    try {
        if (options.monkey) return playMonkey(options, data, lock ? &*lock : nullptr);
        return Run(options, data, lock ? &*lock : nullptr, nullptr).play();
    } catch (const std::exception& e) {
        engine::log::info("tinct: stopped by a failure: ", e.what());
    } catch (...) {
        engine::log::info("tinct: stopped by an unknown failure");
    }
    return 1;
}

} // namespace

int runGame(const Options& options) {
    MonkeyFolder monkeyFolder(options);
    const int status = runGameIn(options, monkeyFolder.dataDir(options));
    monkeyFolder.keepAfterFailure(options.monkey ? status : 0);
    return status;
}
