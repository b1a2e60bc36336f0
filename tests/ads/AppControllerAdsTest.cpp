// The advertising flags start as the game expects them when the process starts.

#include "ads/AppControllerAds.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

TEST(AppControllerAds, FlagsStartWithLogsOffAndNoNetworkAdUp) {
    // Nothing in this test program writes them, so these are the values the process starts with.
    EXPECT_TRUE(AppControllerAds::PutOffLogs);
    EXPECT_FALSE(AppControllerAds::isAdMobBannerShowing);
    EXPECT_FALSE(AppControllerAds::isAdmobIntLoading);
    // Plain flags, so that ThreadSanitizer would catch any thread but the main one touching them:
    // the network's handlers only queue their events, and the frame's start sets these.
    static_assert(std::is_same_v<decltype(AppControllerAds::isAdMobBannerShowing), bool&>);
    static_assert(std::is_same_v<decltype(AppControllerAds::isAdmobIntLoading), bool&>);
}

} // namespace
