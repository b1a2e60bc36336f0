// The record of the last few things: it keeps the newest items in order, drops the oldest once
// full, and counts every item ever added.

#include "base/RecentList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::RecentList;

// The pushed values count up from 0, so each value is also its place in the order of pushing:
// capacity 3 with 10 added must hold 7, 8, 9 and report 7 dropped.
TEST(RecentList, KeepsTheNewestInOrderAndCountsEveryOne) {
    struct Case {
        std::size_t capacity;
        int added;
        std::vector<int> kept;
    };
    for (const Case& c : {Case{3, 0, {}}, Case{3, 2, {0, 1}}, Case{3, 3, {0, 1, 2}}, Case{3, 4, {1, 2, 3}},
                          Case{3, 10, {7, 8, 9}}, Case{1, 5, {4}}, Case{0, 2, {1}}}) {
        SCOPED_TRACE("capacity " + std::to_string(c.capacity) + ", " + std::to_string(c.added) + " added");
        RecentList<int> list(c.capacity);
        for (int k = 0; k < c.added; ++k)
            list.push(k);
        EXPECT_EQ(list.items(), c.kept);
        EXPECT_EQ(list.size(), c.kept.size());
        EXPECT_EQ(list.empty(), c.kept.empty());
        EXPECT_EQ(list.added(), static_cast<std::size_t>(c.added));
        // The subtraction is unsigned, so a row may never list more kept items than it adds.
        EXPECT_EQ(list.dropped(), c.added - c.kept.size());
        // Compared with the list's own capacity, not the row's: for a row of 0 one item is held,
        // and 2 added means 1 dropped.
        EXPECT_LE(list.size(), list.capacity()) << "a capacity of 0 keeps one, never none";
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), c.kept);
        for (std::size_t k = 0; k < c.kept.size(); ++k)
            EXPECT_EQ(list[k], c.kept[k]);
        // The row that adds nothing has no last item to compare.
        if (!c.kept.empty()) {
            EXPECT_EQ(list.back(), c.kept.back());
        }
    }
}

} // namespace
