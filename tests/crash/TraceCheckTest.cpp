// The judge of the crash trials, on traces written by hand: each fault it is there to find is
// found, and a run killed at any point of a commit passes when the store took all or none of it.

#include "crash/TraceCheck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// The two arguments of one afterRun call: what the run appended to the trace, and the store it
// left.
struct Run {
    std::string lines;
    crash::StoredProgress store;
};

// The runs of a case go through one TraceCheck in order, so a later run is judged with the totals
// and levels of those before it.
struct Case {
    const char* name;
    std::vector<Run> runs;
    const char* fault; // a part of the first fault of the last run; "" for none
};

// A fresh install's first level won and paid for: Level 1 then 2, 50 diamonds counted up.
const std::string firstWin = "run 1\nbegin first Level 0 1\nend\nshown play Level 1\nshown play Diamonds 0\n"
                             "begin level Level 1 2\nend\nbegin grant Diamonds 0 50\nend\n"
                             "shown panel Diamonds 1\nshown panel Diamonds 50\n";

// In the paid skip cases the grant is committed at 250 diamonds and the skip is left open. A store
// of Level 3 with 50 diamonds is the whole change and Level 2 with 250 would be none of it, so
// Level 2 with 50 is the half that must be reported. The list uses firstWin and has to stay below
// it, since globals in one file are initialised in order.
const std::vector<Case> cases = {
    {"a whole run that the store kept", {{firstWin, {2, 50}}}, ""},
    {"killed inside the reward's commit, the store took it",
     {{"run 1\nbegin first Level 0 1\nend\nbegin grant Diamonds 0 50\n", {1, 50}}},
     ""},
    {"killed inside the reward's commit, the store did not take it",
     {{"run 1\nbegin first Level 0 1\nend\nbegin grant Diamonds 0 50\n", {1, 0}}},
     ""},
    {"killed inside a paid skip, the store took both",
     {{firstWin, {2, 50}},
      {"run 2\nbegin grant Diamonds 50 250\nend\nbegin skip Diamonds 250 50 Level 2 3\n", {3, 50}}},
     ""},
    {"a line cut short by the kill is left out", {{firstWin + "shown panel Diam", {2, 50}}}, ""},
    {"a count-up that shows a diamond before it is stored",
     {{"run 1\nbegin first Level 0 1\nend\nshown panel Diamonds 1\nbegin grant Diamonds 0 1\nend\n", {1, 1}}},
     "the screen showed Diamonds 1 while the store held 0"},
    {"a level shown before it is saved",
     {{"run 1\nbegin first Level 0 1\nend\nshown play Level 2\nbegin level Level 1 2\nend\n", {2, 0}}},
     "the screen showed Level 2 while the store held 1"},
    {"a value shown while its commit is under way",
     {{"run 1\nbegin first Level 0 1\nend\nbegin grant Diamonds 0 50\nshown panel Diamonds 50\nend\n",
       {1, 50}}},
     "the screen showed Diamonds 50 while the store held 0"},
    {"a commit the store lost when the run was killed",
     {{firstWin, {2, 0}}},
     "the store holds Level 2, Diamonds 0 but the run's last commit left Level 2, Diamonds 50"},
    {"half of a paid skip",
     {{firstWin, {2, 50}},
      {"run 2\nbegin grant Diamonds 50 250\nend\nbegin skip Diamonds 250 50 Level 2 3\n", {2, 50}}},
     "neither the whole change"},
    {"a commit lost between two runs shows in the next run's first change",
     {{firstWin, {2, 50}}, {"run 2\nbegin grant Diamonds 0 50\nend\n", {2, 50}}},
     "began from Diamonds 0 but the last commit left 50"},
    {"the level fell between two runs",
     {{firstWin, {2, 50}}, {"run 2\n", {1, 50}}},
     "but the run's last commit left Level 2"},
    {"a store with more diamonds than were earned",
     {{firstWin, {2, 50}}, {"run 2\n", {2, 80}}},
     "the store holds Level 2, Diamonds 80"},
    {"a change that begins before the last one ended",
     {{"run 1\nbegin first Level 0 1\nbegin grant Diamonds 0 50\nend\n", {1, 50}}},
     "began while 'begin first Level 0 1' had not ended"},
    {"a line the judge cannot read", {{"run 1\nbegin grant Diamonds zero 50\nend\n", {0, 0}}}, "unreadable"},
};

class TraceCheckCases : public testing::TestWithParam<Case> {};

TEST_P(TraceCheckCases, FindsTheFaultOrNone) {
    const Case& c = GetParam();
    crash::TraceCheck check;
    std::vector<std::string> faults;
    // Each pass replaces the faults, so after the loop they are those of the last run.
    for (std::size_t k = 0; k < c.runs.size(); ++k) {
        faults = check.afterRun(c.runs[k].lines, c.runs[k].store);
        // Earlier runs only set the scene and have to pass; a fault there ends the test, as it
        // would spoil the state the last run is judged from.
        if (k + 1 < c.runs.size()) {
            ASSERT_TRUE(faults.empty()) << "run " << k << ": " << faults.front();
        }
    }
    if (std::string(c.fault).empty()) {
        // The streamed text is evaluated only when the check fails, so front() is not reached on
        // an empty list.
        EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
        ASSERT_FALSE(faults.empty()) << "expected a fault with: " << c.fault;
        // Only the first fault is compared, which ties the cases to the order of the checks. When
        // the level falls from 2 to 1, the mismatch with the last commit is reported before the
        // fall itself, and the case expects the former.
        EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
    }
}

// GoogleTest accepts only ASCII letters, digits and underscores in these names and needs them
// unique, so "half of a paid skip" becomes "half_of_a_paid_skip". Two case names that differ just
// in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Traces, TraceCheckCases, testing::ValuesIn(cases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// Three runs on one checker, covering both ways a commit can be cut short: the second ends inside
// a grant the store took, the third inside one it did not.
TEST(TraceCheck, CountsWhatWasEarnedAndPaid) {
    crash::TraceCheck check;
    ASSERT_TRUE(check.afterRun(firstWin, {2, 50}).empty());
    ASSERT_TRUE(
        check
            .afterRun("run 2\nbegin grant Diamonds 50 200\nend\nbegin skip Diamonds 200 0 Level 2 3\nend\n"
                      "begin grant Diamonds 0 20\n",
                      {3, 20})
            .empty());
    // Killed inside a reward's commit that the store did not take.
    ASSERT_TRUE(check.afterRun("run 3\nbegin grant Diamonds 20 70\n", {3, 20}).empty());
    // 50 from the first win, 150 from the grant up to 200, and 20 from the grant the store took
    // without an end line; the 50 of the third run never arrived.
    EXPECT_EQ(check.earned(), 220);
    EXPECT_EQ(check.paid(), 200);
    // Three in the first run and three in the second, the last of them counted through the store.
    EXPECT_EQ(check.commitCount(), 6);
    // All four come from firstWin, where a shown 0 counts too; the later runs show nothing.
    EXPECT_EQ(check.shownCount(), 4);
    EXPECT_EQ(check.endedInsideCommit(), 2);
    EXPECT_EQ(check.takenInsideCommit(), 1);
}

} // namespace
