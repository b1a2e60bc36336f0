/*
 * Lays the command line's ad options over the simulated network's defaults.
 */
#include "app/AdNetworkSettings.h"

platform::SimulatedAdSettings adNetworkSettings(const Options& options) {
    platform::SimulatedAdSettings settings;
    // An option that was not given leaves the default of SimulatedAdSettings standing.
    if (options.adLatencyMs) settings.latency = std::chrono::milliseconds(*options.adLatencyMs);
    if (options.bannerFill) settings.bannerFill = *options.bannerFill;
    if (options.interstitialFill) settings.interstitialFill = *options.interstitialFill;
    if (options.rewardedFill) settings.rewardedFill = *options.rewardedFill;
    // Any one of the three makes the run windowless, and then both switches go on together.
    const bool windowless = options.headless || options.script || options.autoplay;
    settings.answerLoadsWhenTold = windowless;
    settings.endShowsWhenTold = windowless;
    return settings;
}
