// The simulated ad network of a run, from its command line: a window fills and ends its ads by
// itself, by the options; a run without a window leaves every load and every end of a show to a
// script's `ad`, so what the game sees never depends on how fast the machine is.

#include "app/program/AdNetworkSettings.h"
#include "app/program/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SettingsCase {
    const char* name;
    std::vector<std::string> args;
    int latencyMs;
    double banner, interstitial, rewarded;
    bool toldOnly; // loads and the ends of shows wait for answers
};

class AdNetworkSettingsFromOptions : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(AdNetworkSettingsFromOptions, FollowTheCommandLine) {
    const SettingsCase& c = GetParam();
    std::vector<const char*> argv = {"tinct"};
    for (const auto& a : c.args)
        argv.push_back(a.c_str());
    const OptionsParse parsed = parseOptions(static_cast<int>(argv.size()), argv.data());
    ASSERT_EQ(parsed.error, "");
    const platform::SimulatedAdSettings s = adNetworkSettings(parsed.options);
    EXPECT_EQ(s.latency.count(), c.latencyMs);
    EXPECT_EQ(s.bannerFill, c.banner);
    EXPECT_EQ(s.interstitialFill, c.interstitial);
    EXPECT_EQ(s.rewardedFill, c.rewarded);
    EXPECT_EQ(s.answerLoadsWhenTold, c.toldOnly);
    EXPECT_EQ(s.endShowsWhenTold, c.toldOnly);
}

const std::string script = TINCT_SOURCE_DIR "/tests/scripts/reward-count-up.tinct";

INSTANTIATE_TEST_SUITE_P(
    Table, AdNetworkSettingsFromOptions,
    ::testing::Values(
        SettingsCase{"WindowByDefault", {}, 300, 1, 1, 1, false},
        SettingsCase{
            "WindowWithLatencyAndFill", {"--ad-latency", "5", "--ad-fill=0.25"}, 5, 0.25, 0.25, 0.25, false},
        SettingsCase{"WindowFillPerFormat",
                     {"--ad-fill", "0.5", "--ad-fill", "rewarded=0", "--ad-fill=banner=1"},
                     300,
                     1,
                     0.5,
                     0,
                     false},
        SettingsCase{"NoLatency", {"--ad-latency", "0"}, 0, 1, 1, 1, false},
        SettingsCase{"Headless", {"--headless", "--ad-latency", "10000"}, 10000, 1, 1, 1, true},
        SettingsCase{"Script", {"--script", script}, 300, 1, 1, 1, true},
        SettingsCase{"BuiltInPlayer", {"--autoplay", "2"}, 300, 1, 1, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
