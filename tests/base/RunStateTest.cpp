// A struct of run state registers itself, is reported while it differs from how a fresh run
// starts it, and is made fresh, with the defaults its members carry, by one call for all.

#include "base/RunState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Tally {
    int count = 7; // not zero: the struct's own defaults are the fresh values
    std::string label = "start";
    std::vector<int> seen;

    bool operator==(const Tally&) const = default;
};

engine::RunStateSlot<Tally> tally("RunStateTest.Tally");

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(RunState, ASlotIsRegisteredOnceUnderItsName) {
    const auto& entries = engine::RunStateRegistry::entries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), &tally), 1);
    EXPECT_EQ(tally.name(), "RunStateTest.Tally");
}

TEST(RunState, AChangedStateIsNotFreshUntilEveryStateIsMadeFresh) {
    engine::RunStateRegistry::makeAllFresh();
    EXPECT_TRUE(tally.isFresh());
    EXPECT_FALSE(listed(engine::RunStateRegistry::notFresh(), "RunStateTest.Tally"));

    const std::vector<void (*)(Tally&)> changes = {
        [](Tally& t) { t.count = 0; },
        [](Tally& t) { t.label.clear(); },
        [](Tally& t) { t.seen.push_back(1); },
    };
    for (const auto& change : changes) {
        change(tally.value);
        EXPECT_FALSE(tally.isFresh());
        EXPECT_TRUE(listed(engine::RunStateRegistry::notFresh(), "RunStateTest.Tally"));
        engine::RunStateRegistry::makeAllFresh();
        EXPECT_EQ(tally.value.count, 7);
        EXPECT_EQ(tally.value.label, "start");
        EXPECT_TRUE(tally.value.seen.empty());
        EXPECT_TRUE(tally.isFresh());
    }
}

TEST(RunState, AReferenceIntoTheStateStaysValidAcrossAFreshRun) {
    int& count = tally.value.count;
    count = 99;
    engine::RunStateRegistry::makeAllFresh();
    EXPECT_EQ(count, 7);
    count = 3;
    EXPECT_EQ(tally.value.count, 3);
    engine::RunStateRegistry::makeAllFresh();
}

} // namespace
