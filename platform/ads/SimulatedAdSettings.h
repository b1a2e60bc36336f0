#pragma once
// How the simulated ad network behaves: how long its events take, which loads fill, how long a
// rewarded video runs, and the sizes it reports for this pretend device. A run that a driver (a
// script, the built-in player) plays lets the driver answer for the servers and the viewer, so
// nothing the wall clock decides reaches the game.

#include "platform/AdEvents.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

struct SimulatedAdSettings {
    // From a call (or an answer) to each event it brings, as a real network's round trip.
    std::chrono::milliseconds latency{300};

    // The chance that a load fills, 0 to 1 (1: every load fills, 0: every load fails), drawn from
    // a source seeded with fillSeed so a run repeats.
    double bannerFill = 1.0;
    double interstitialFill = 1.0;
    double rewardedFill = 1.0;
    std::uint64_t fillSeed = 1;
    std::string failureMessage = "No fill";
    // A load stays loading until answer() says how it turns out; the fills above are not drawn.
    bool answerLoadsWhenTold = false;

    // A rewarded video plays this long after it has started, then pays and closes.
    std::chrono::milliseconds rewardedLength{30000};
    Reward reward{"coins", 10};
    // An interstitial closes by itself this long after it opened; zero: it waits to be closed.
    std::chrono::milliseconds interstitialCloseAfter{0};
    // Nothing on screen ends by itself: a video plays until answer() ends it (its seconds left
    // stay at its whole length) and an interstitial waits to be closed, whatever the two above say.
    bool endShowsWhenTold = false;

    // The anchored adaptive banner: width x round(width * heightRatio), kept within these bounds.
    double bannerHeightRatio = 0.15;
    int bannerMinHeight = 50; // dp
    int bannerMaxHeight = 90; // dp
    int safeAreaWidth = 360;  // dp
};

} // namespace platform
