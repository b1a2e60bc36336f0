#pragma once
// One thing the ad network said, as its handler heard it: what happened, to which of the three
// formats, with the reward or the message that came with it.

#include "platform/AdEvents.h"

#include <string>

struct AdEvent {
    enum class Format { Banner, Interstitial, RewardedVideo };
    enum class What { Loaded, FailedToLoad, Opened, Started, Rewarded, Closed, LeftApplication };
    static constexpr int formats = 3;
    static constexpr int whats = 7;

    Format format = Format::Banner;
    What what = What::Loaded;
    platform::Reward reward; // Rewarded
    std::string message;     // FailedToLoad

    bool sameKind(const AdEvent& other) const { return format == other.format && what == other.what; }
    bool operator==(const AdEvent&) const = default;
};
