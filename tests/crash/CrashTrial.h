#pragma once
// One crash trial: the real game, headless, plays a script of a few levels on a data folder (fresh
// or left by the trials before) and is killed with SIGKILL at a moment the trial picks: while the
// cross-promotion feed downloads from the sample feed served on loopback (--demo-feed), at the
// start, at a commit of the progress (a reward, a skip, a level raised), while a reward counts up
// on the level-complete panel, at a level change, or at a random time. The killer watches the
// game's progress trace (or its log, for the feed) and kills a random few microseconds to
// milliseconds after the chosen line appears. Afterwards the store must open whole, and TraceCheck
// judges the run against it.

#include "crash/TraceCheck.h"

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace crash {

struct TrialOutcome {
    std::string plan;          // what the trial played and when it killed the game, one line
    bool killed = false;       // false when the game ended before the moment came
    bool insideCommit = false; // killed between a change's "begin" and "end"
    bool commitTaken = false;  // and the store had taken that change whole
    std::vector<std::string> faults;
    StoredProgress store;
};

class CrashTrial {
public:
    // `tinct` is the game binary; the trials keep their files under `folder`.
    CrashTrial(std::filesystem::path tinct, std::filesystem::path folder, std::uint64_t seed);

    // Runs one trial; a trial starts on a fresh data folder now and then (always the first time).
    TrialOutcome run();

    const TraceCheck& check() const { return check_; }

private:
    struct Moment {
        std::string name;
        bool inLog = false;     // the line is the game's log line, else the progress trace's
        std::string linePrefix; // the line that counts (its start, or for the log a part of it)
        int occurrence = 1;     // kill after this many such lines
        std::int64_t delayMicroseconds = 0;
    };

    Moment pickMoment();
    std::string script(const Moment& moment);
    std::int64_t delayUpTo(std::int64_t microseconds);
    // Reads "Level" and "Diamonds" straight from the store file; a fault when it does not open,
    // is damaged or does not hold integers there.
    StoredProgress readStore(std::vector<std::string>& faults) const;

    std::filesystem::path tinct_, folder_;
    std::mt19937_64 random_;
    TraceCheck check_;
    int trials_ = 0;
    std::uintmax_t traceRead_ = 0; // bytes of the trace already judged
    // The balance the scripts expect, so a skip for diamonds is tried only when it can be paid.
    std::int32_t expectedDiamonds_ = 0;
    std::int64_t typicalRunMicroseconds_ = 2'000'000; // how long the last whole run took
};

} // namespace crash
