#pragma once
// What the simulated network's driver (a test, the script driver, a player at the desk) can say
// about an ad: which format, and how its load or its time on screen turns out. The names are the
// ones a script writes: "banner", "interstitial", "rewarded"; "load", "fail", "open", "close",
// "complete", "close-early".

#include "platform/AdOverlay.h"

#include <optional>
#include <string_view>

namespace platform {

enum class AdFormat { Banner, Interstitial, Rewarded };

enum class AdOutcome {
    Load,      // the load fills
    Fail,      // the load fails with the settings' message
    Open,      // the viewer taps the ad on screen (and so leaves the application)
    Close,     // the viewer closes it (a video: before its end, no reward)
    Complete,  // watched to the end: a video pays its reward, then closes
    CloseEarly // a video closed before its end: no reward
};

constexpr bool isLoadOutcome(AdOutcome outcome) {
    return outcome == AdOutcome::Load || outcome == AdOutcome::Fail;
}

// What a tap on a part of the ads' overlay answers for the viewer: the banner opens, an
// interstitial's close control closes it and the rest of it opens it, a video's close control
// closes it before its end. Nothing for the game below and for a video playing on.
struct AdTapAnswer {
    AdFormat format;
    AdOutcome outcome;
};
std::optional<AdTapAnswer> answerForTap(AdOverlay::Part part);

std::string_view nameOf(AdFormat format);
std::string_view nameOf(AdOutcome outcome);
std::optional<AdFormat> adFormatNamed(std::string_view name);
std::optional<AdOutcome> adOutcomeNamed(std::string_view name);

} // namespace platform
