// What one committed setInt costs the preference store on this disk, in each journal and sync mode.
// The game makes such a commit for every diamond of a reward, so this is the price of a count-up.
// vs_wal_normal is each mode's time per commit over that of the game's mode, measured in the
// same run (the WAL + NORMAL case runs first).

#include "platform/store/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;
using Journal = SqlitePreferenceStore::Journal;
using Sync = SqlitePreferenceStore::Sync;

double walNormalSecondsPerCommit = 0;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tinct-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void SetIntCommit(benchmark::State& state, Journal journal, Sync sync) {
    ScratchFolder folder;
    auto store = SqlitePreferenceStore::open(folder.path() / "prefs.sqlite", {journal, sync});
    if (store->inMemory()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    store->setInt("Level", 1);
    std::int32_t diamonds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        store->setInt("Diamonds", ++diamonds);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (store->getInt("Diamonds") != diamonds) state.SkipWithError("a commit went missing");

    const double perCommit = elapsed.count() / static_cast<double>(state.iterations());
    if (journal == Journal::Wal && sync == Sync::Normal) walNormalSecondsPerCommit = perCommit;
    if (walNormalSecondsPerCommit > 0)
        state.counters["vs_wal_normal"] = perCommit / walNormalSecondsPerCommit;
}

BENCHMARK_CAPTURE(SetIntCommit, wal_normal, Journal::Wal, Sync::Normal)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SetIntCommit, wal_full, Journal::Wal, Sync::Full)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SetIntCommit, delete_full, Journal::Delete, Sync::Full)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
