#pragma once
// Checks one data folder's runs against what the game's progress trace (--progress-trace) says
// they did, run after run: each run's lines, then the store as the run left it, killed or not.
//
// What must hold, whatever moment a run was killed at:
// - every change begins from what the last committed one left in the store (a commit the store
//   lost, or a write that bypassed the progress, breaks the chain);
// - a value is shown only when the store already holds it: a label never shows more diamonds or a
//   higher level than the store has at that moment;
// - after the run, the store holds what its last committed change left, or, when the run was
//   killed inside a commit, all of that change or none of it (a paid skip is both or neither);
// - "Level" never falls, and is at least every level ever shown;
// - "Diamonds" equals every diamond earned minus every diamond paid, as the committed changes say.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crash {

// "Level" and "Diamonds" as a store holds them; an absent key reads 0.
struct StoredProgress {
    std::int32_t level = 0;
    std::int32_t diamonds = 0;
};

class TraceCheck {
public:
    // The lines one run appended to the trace (a last line cut short by the kill is left out), and
    // the store found after it. Returns what was broken, one text each; empty when all held.
    std::vector<std::string> afterRun(std::string_view runLines, StoredProgress store);

    std::int64_t earned() const { return earned_; }
    std::int64_t paid() const { return paid_; }
    int shownCount() const { return shownCount_; }
    int commitCount() const { return commitCount_; }
    // Runs that ended inside a commit (killed between its "begin" and "end"), and how many of those
    // the store took whole.
    int endedInsideCommit() const { return endedInsideCommit_; }
    int takenInsideCommit() const { return takenInsideCommit_; }

private:
    struct Change {
        std::string key;
        std::int32_t before = 0, after = 0;
    };
    struct Pending {
        std::string line;
        std::vector<Change> changes;
    };

    std::int32_t& committed(const std::string& key);
    void apply(const Pending& pending);
    void line(std::string_view text, std::vector<std::string>& faults);

    StoredProgress committed_;
    std::vector<Pending> pending_; // at most one: the change under way
    std::int64_t earned_ = 0, paid_ = 0;
    std::int32_t highestShownLevel_ = 0;
    std::int32_t lastStoredLevel_ = 0;
    std::int32_t unknown_ = 0; // what a key the trace should not name maps to
    int shownCount_ = 0, commitCount_ = 0;
    int endedInsideCommit_ = 0, takenInsideCommit_ = 0;
};

} // namespace crash
