#include "app/program/AdNetworkSettings.h"

platform::SimulatedAdSettings adNetworkSettings(const Options& options) {
    platform::SimulatedAdSettings settings;
    if (options.adLatencyMs) settings.latency = std::chrono::milliseconds(*options.adLatencyMs);
    // Random play answers for the network at moments it chooses and waits for each answer's events
    // before the next frame; a latency would only make it wait.
    else if (options.monkey)
        settings.latency = std::chrono::milliseconds(0);
    if (options.bannerFill) settings.bannerFill = *options.bannerFill;
    if (options.interstitialFill) settings.interstitialFill = *options.interstitialFill;
    if (options.rewardedFill) settings.rewardedFill = *options.rewardedFill;
    const bool windowless = options.headless || options.script || options.autoplay || options.monkey;
    settings.answerLoadsWhenTold = windowless;
    settings.endShowsWhenTold = windowless;
    return settings;
}
