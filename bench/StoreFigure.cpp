// The preference store's two costs, each against its floor in the same run:
// - one committed set (setInt of a new value, as the game makes it), timed alternately with a bare
//   SQLite commit of one row (a connection of its own to a file of its own, write-ahead log,
//   synchronous=NORMAL, one prepared INSERT OR REPLACE): median and 99th percentile, each within
//   1.25x and 2x of the bare commit's;
// - the bytes the game writes to its two stores for each level played: the real game headless, the
//   built-in player winning levels from a fresh install on, the stores on a file layer that counts
//   every byte written to the database files and their logs; against a budget of 16 KB a level.

#include "CountingDisk.h"
#include "Figure.h"
#include "HeadlessGame.h"

#include "app/play/LevelState.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int commits = 3000;
constexpr int levels = 12;

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The floor: one row committed by SQLite alone.
class BareCommit {
public:
    explicit BareCommit(const fs::path& file) {
        if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK ||
            sqlite3_exec(db_,
                         "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                         "CREATE TABLE t (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                         nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO t (key, value) VALUES ('Diamonds', ?1)", -1,
                               &insert_, nullptr) != SQLITE_OK)
            std::abort();
    }
    ~BareCommit() {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }
    BareCommit(const BareCommit&) = delete;
    BareCommit& operator=(const BareCommit&) = delete;
    void commit(int value) {
        sqlite3_bind_int(insert_, 1, value);
        if (sqlite3_step(insert_) != SQLITE_DONE) std::abort();
        sqlite3_reset(insert_);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

void commitFigures() {
    bench::ScratchFolder folder;
    auto store = platform::SqlitePreferenceStore::open(folder.path() / "prefs.sqlite");
    BareCommit bare(folder.path() / "bare.sqlite");
    if (store->inMemory()) std::abort();
    std::vector<double> storeTimes, bareTimes;
    for (int k = 1; k <= commits; ++k) {
        auto start = Clock::now();
        store->setInt("Diamonds", k);
        storeTimes.push_back(microsSince(start));
        start = Clock::now();
        bare.commit(k);
        bareTimes.push_back(microsSince(start));
    }
    if (store->getInt("Diamonds") != commits) std::abort();
    auto slow = [](const std::vector<double>& times) {
        return std::count_if(times.begin(), times.end(), [](double us) { return us > 1000; });
    };
    std::printf("commits over 1 ms: the store's %ld of %d, the bare ones %ld\n",
                static_cast<long>(slow(storeTimes)), commits, static_cast<long>(slow(bareTimes)));
    bench::report({"store: one committed set, median", "a bare SQLite commit of one row",
                   bench::percentile(bareTimes, 0.5), bench::percentile(storeTimes, 0.5), "us", 1.25});
    bench::report({"store: one committed set, 99th percentile", "a bare SQLite commit of one row",
                   bench::percentile(bareTimes, 0.99), bench::percentile(storeTimes, 0.99), "us", 2});
}

// What this process has had written to storage so far, by the kernel's count.
std::uint64_t storageWriteBytes() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "write_bytes:") return value;
    return 0;
}

void bytesPerLevel() {
    bench::CountingDisk::install();
    bench::ScratchFolder data;
    bench::HeadlessGame::Hooks hooks;
    hooks.storeVfs = bench::CountingDisk::name;
    bench::HeadlessGame game(data.path(), 7, std::move(hooks));
    std::uint64_t atFirstLevel = 0, storageAtFirstLevel = 0;
    game.session.afterFrame = [&] {
        if (atFirstLevel == 0 && LevelState::read()) {
            atFirstLevel = bench::CountingDisk::written();
            storageAtFirstLevel = storageWriteBytes();
        }
    };
    if (game.autoplay(levels) != 0) {
        std::fprintf(stderr, "StoreFigure: the built-in player did not win its levels\n");
        std::exit(1);
    }
    const double perLevel =
        static_cast<double>(bench::CountingDisk::written() - atFirstLevel) / levels / 1024.0;
    std::printf("storage writes by the kernel's count (the whole process, the -shm pages too): %.1f KB "
                "a level\n",
                static_cast<double>(storageWriteBytes() - storageAtFirstLevel) / levels / 1024.0);
    bench::report(
        {"store: bytes written per level played", "a budget of 16 KB a level", 16, perLevel, "KB", 1});
}

} // namespace

int main() {
    commitFigures();
    bytesPerLevel();
    return 0;
}
