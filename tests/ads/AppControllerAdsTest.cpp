// The advertising flags start as the game expects them when the process starts.

#include "ads/AppControllerAds.h"

#include <gtest/gtest.h>

namespace {

TEST(AppControllerAds, FlagsStartWithLogsOffAndNoNetworkAdUp) {
    // Nothing in this test program writes them, so these are the values the process starts with.
    EXPECT_TRUE(AppControllerAds::PutOffLogs);
    EXPECT_FALSE(AppControllerAds::isAdMobBannerShowing);
    EXPECT_FALSE(AppControllerAds::isAdmobIntLoading);
    static_assert(std::atomic<bool>::is_always_lock_free,
                  "the ad network's handlers write them from their thread");
}

} // namespace
