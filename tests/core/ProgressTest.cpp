// The player's counters: what each change stores, and the edges where the sound rule refuses or
// stops (a balance too low, a negative amount, the largest value a counter can hold).

#include "core/Progress.h"
#include "platform/Services.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// 2147483647, beyond which a signed 32-bit addition would overflow.
constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();

// One row of the table: the counters before, the call to make, and the result and counters
// expected after it.
struct Change {
    const char* name;
    std::int32_t level, diamonds; // stored before
    std::function<bool()> change; // the result the caller sees (true for those without one)
    bool taken;
    std::int32_t levelAfter, diamondsAfter;
};

// The grant rows turn the returned amount into a bool by comparing it. From 10 below the largest
// value, a grant of 150 must return 10, the part that fitted, and leave the balance at the largest
// value.
const Change changes[] = {
    {"GrantAddsTheWholeReward", 1, 120, [] { return Progress::GrantDiamonds(50) == 50; }, true, 1, 170},
    {"GrantStopsAtTheLargestBalance", 1, largest - 10, [] { return Progress::GrantDiamonds(150) == 10; },
     true, 1, largest},
    {"GrantAtTheLargestAddsNothing", 1, largest, [] { return Progress::GrantDiamonds(50) == 0; }, true, 1,
     largest},
    {"GrantOfANegativeAmountAddsNothing", 1, 30, [] { return Progress::GrantDiamonds(-5) == 0; }, true, 1,
     30},
    {"SpendAllOfIt", 1, 200, [] { return Progress::SpendDiamonds(200); }, true, 1, 0},
    {"SpendMoreThanThereIs", 1, 199, [] { return Progress::SpendDiamonds(200); }, false, 1, 199},
    {"SpendANegativeAmount", 1, 5, [] { return Progress::SpendDiamonds(-1); }, false, 1, 5},
    {"RaiseLevel", 7, 0,
     [] {
         Progress::RaiseLevel();
         return true;
     },
     true, 8, 0},
    {"RaiseStopsAtTheLargestLevel", largest, 0,
     [] {
         Progress::RaiseLevel();
         return true;
     },
     true, largest, 0},
    {"SkipPaysAndRaises", 3, 201, [] { return Progress::PayForSkip(200); }, true, 4, 1},
    {"SkipBelowThePriceChangesNothing", 3, 199, [] { return Progress::PayForSkip(200); }, false, 3, 199},
    {"FreeSkipOnlyRaises", 3, 0, [] { return Progress::PayForSkip(0); }, true, 4, 0},
    {"SkipAtTheLargestLevelStillPays", largest, 400, [] { return Progress::PayForSkip(200); }, true, largest,
     200},
};

// Gives each row its own empty in-memory store, so no row sees the counters of another.
class ProgressChange : public testing::TestWithParam<Change> {
protected:
    // Members are initialised before the constructor body runs, so prefs already holds the store
    // here.
    ProgressChange() { platform::services().prefs = prefs.get(); }
    // The body runs before prefs is destroyed, so the services drop their pointer while the store
    // still exists.
    ~ProgressChange() override { platform::services() = platform::Services{}; }
    std::unique_ptr<platform::SqlitePreferenceStore> prefs = platform::SqlitePreferenceStore::openInMemory();
};

TEST_P(ProgressChange, StoresWhatTheRuleSays) {
    const Change& c = GetParam();
    prefs->setInt("Level", c.level);
    prefs->setInt("Diamonds", c.diamonds);
    // The change runs here, once, after both counters have been stored; a row's result must not be
    // evaluated a second time.
    EXPECT_EQ(c.change(), c.taken);
    // The counters are read twice, by key from the store and then through Progress, so a value
    // that Progress reports without storing it fails too.
    EXPECT_EQ(prefs->getInt("Level"), c.levelAfter);
    EXPECT_EQ(prefs->getInt("Diamonds"), c.diamondsAfter);
    EXPECT_EQ(Progress::Level(), c.levelAfter);
    EXPECT_EQ(Progress::Diamonds(), c.diamondsAfter);
}

// The row names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Changes, ProgressChange, testing::ValuesIn(changes),
                         [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

// Without a store (a tool, a test) nothing is kept and nothing is claimed.
TEST(Progress, WithoutAStoreReadsZeroAndTakesNothing) {
    platform::services() = platform::Services{};
    EXPECT_EQ(Progress::GrantDiamonds(50), 0);
    // Even a spend of 0, which a balance of 0 would cover, is refused.
    EXPECT_FALSE(Progress::SpendDiamonds(0));
    EXPECT_FALSE(Progress::PayForSkip(200));
    // There is no result to check, so the two readings below show that nothing was kept.
    Progress::RaiseLevel();
    EXPECT_EQ(Progress::Level(), 0);
    EXPECT_EQ(Progress::Diamonds(), 0);
}

} // namespace
