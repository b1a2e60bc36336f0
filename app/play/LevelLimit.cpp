/*
 * Works out a level's limits in seconds and dips, and puts both into words. Time and wording alike
 * rest on maxDips, so the time stops growing once the dips reach their cap.
 */
#include "app/play/LevelLimit.h"

#include <algorithm>

namespace {

std::string whole(double seconds) {
    return std::to_string(static_cast<long long>(seconds));
}

std::string plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

double LevelLimit::seconds(int dips) const {
    // With one layer, 50 dips count as 40: 60 + 10 * 40 = 460 s.
    return baseSeconds + secondsPerDip * std::clamp(dips, 0, maxDips());
}

int LevelLimit::maxDips() const {
    // Taking at least one layer keeps the clamps' upper bound above zero.
    return dipsPerLayer * std::max(1, layers);
}

std::string LevelLimit::describeTime(int dips) const {
    const int counted = std::clamp(dips, 0, maxDips());
    return whole(seconds(dips)) + " s of game time (" + whole(baseSeconds) + " s and " +
           whole(secondsPerDip) + " s for each of its " + plural(counted, "dip", "dips") + ")";
}

std::string LevelLimit::describeDips() const {
    return plural(maxDips(), "dip", "dips") + " (" + std::to_string(dipsPerLayer) + " for each of its " +
           plural(std::max(1, layers), "layer", "layers") + ")";
}
