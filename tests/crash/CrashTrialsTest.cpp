// The real game killed with SIGKILL at random moments, trial after trial on data folders carried
// over from one trial to the next (a fresh one now and then): the store must open, keep every
// diamond and level the screen showed, never lower "Level", and hold as many diamonds as were
// earned minus paid. 20 trials here; scripts/crash-trials.sh (make crash-trials) runs as many as
// TINCT_CRASH_TRIALS says, from TINCT_CRASH_SEED.

#include "crash/CrashTrial.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

namespace {

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

TEST(CrashTrials, KilledAtRandomMomentsTheStoreKeepsWhatTheScreenShowed) {
    const std::uint64_t trials = fromEnvironment("TINCT_CRASH_TRIALS", 20);
    const std::uint64_t seed = fromEnvironment("TINCT_CRASH_SEED", 12);
    // TINCT_CRASH_FOLDER keeps the last trial's data folder, trace, script and output there.
    test::TempFolder temporary;
    const char* kept = std::getenv("TINCT_CRASH_FOLDER");
    const std::filesystem::path folder = kept && *kept ? std::filesystem::path(kept) : temporary.path();
    std::filesystem::create_directories(folder);
    crash::CrashTrial trial(TINCT_BINARY, folder, seed);

    std::uint64_t killed = 0, failed = 0, insideCommit = 0, commitTaken = 0, duringDownloads = 0;
    std::map<std::string, int> killsByMoment;
    for (std::uint64_t k = 1; k <= trials; ++k) {
        const crash::TrialOutcome outcome = trial.run();
        if (outcome.killed) {
            ++killed;
            ++killsByMoment[outcome.plan.substr(outcome.plan.find("kill at ") + 8,
                                                outcome.plan.find(':') - outcome.plan.find("kill at ") - 8)];
        }
        insideCommit += outcome.insideCommit;
        duringDownloads += outcome.plan.find("the feed was still downloading") != std::string::npos;
        commitTaken += outcome.commitTaken;
        std::cout << "trial " << k << ": " << outcome.plan << "\n";
        // The first few of a trial's faults say what broke; the rest are mostly the same again.
        constexpr std::size_t faultsShown = 5;
        for (std::size_t f = 0; f < outcome.faults.size() && f < faultsShown; ++f)
            std::cout << "  FAULT: " << outcome.faults[f] << "\n";
        if (outcome.faults.size() > faultsShown)
            std::cout << "  FAULT: and " << outcome.faults.size() - faultsShown << " more\n";
        if (!outcome.faults.empty()) {
            ++failed;
            ADD_FAILURE() << "trial " << k << " (seed " << seed << "): " << outcome.plan << "\n"
                          << outcome.faults.front() << (outcome.faults.size() > 1 ? " (and more above)" : "");
        }
    }
    std::cout << "crash trials: " << trials << " from seed " << seed << ", " << killed << " killed (";
    for (const auto& [moment, count] : killsByMoment)
        std::cout << moment << " " << count << (moment == killsByMoment.rbegin()->first ? "" : ", ");
    std::cout << "), " << duringDownloads << " while the feed downloaded, " << insideCommit
              << " inside a commit (" << commitTaken << " taken whole, the others not at all), " << failed
              << " with faults\n";
    // Trials that never kill prove nothing: the scripts must reach their moments most of the time
    // (nearly all do; a random-time kill may come after a short run has ended).
    EXPECT_GE(killed * 2, trials) << "too few trials reached their moment to kill the game";
}

} // namespace
