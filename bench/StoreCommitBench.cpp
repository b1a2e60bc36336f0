// What one committed setInt costs the preference store on this disk, in each journal and sync mode,
// and with the write-ahead log kept small or left to grow.
// The game makes such a commit for every diamond of a reward, so this is the price of a count-up.
// vs_wal_normal is each mode's time per commit over that of the game's mode, measured in the
// same run (the game's case runs first). log_kib is the largest the -wal file got during the run:
// what the disk must have free for it.

#include "ScratchFolder.h"

#include "platform/store/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;
using Journal = SqlitePreferenceStore::Journal;
using Sync = SqlitePreferenceStore::Sync;

double walNormalSecondsPerCommit = 0;

void SetIntCommit(benchmark::State& state, Journal journal, Sync sync, bool smallLog) {
    bench::ScratchFolder folder;
    const fs::path file = folder.path() / "prefs.sqlite";
    auto store = SqlitePreferenceStore::open(file, {.journal = journal, .sync = sync, .smallLog = smallLog});
    if (store->inMemory()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    store->setInt("Level", 1);
    std::int32_t diamonds = 0;
    std::uintmax_t largestLog = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store->setInt("Diamonds", ++diamonds);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Outside the timed part: looking costs a system call.
        state.PauseTiming();
        std::error_code none;
        const std::uintmax_t logSize = fs::file_size(fs::path(file.string() + "-wal"), none);
        if (!none) largestLog = std::max(largestLog, logSize);
        state.ResumeTiming();
    }
    if (store->getInt("Diamonds") != diamonds) state.SkipWithError("a commit went missing");

    const double perCommit = seconds / static_cast<double>(state.iterations());
    if (journal == Journal::Wal && sync == Sync::Normal && smallLog) walNormalSecondsPerCommit = perCommit;
    if (walNormalSecondsPerCommit > 0)
        state.counters["vs_wal_normal"] = perCommit / walNormalSecondsPerCommit;
    state.counters["log_kib"] = static_cast<double>(largestLog) / 1024.0;
}

BENCHMARK_CAPTURE(SetIntCommit, wal_normal, Journal::Wal, Sync::Normal, true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SetIntCommit, wal_normal_log_left_to_grow, Journal::Wal, Sync::Normal, false)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SetIntCommit, wal_full, Journal::Wal, Sync::Full, true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SetIntCommit, delete_full, Journal::Delete, Sync::Full, true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
