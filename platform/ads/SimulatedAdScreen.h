#pragma once
// What the simulated ad network has on screen at one moment, copied whole under its lock, so the
// program can draw it and a dump can print it from the main thread.

#include "platform/AdOverlay.h"
#include "platform/AdRequest.h"

#include <optional>
#include <string>

namespace platform {

struct SimulatedAdScreen {
    struct Format {
        bool loaded = false;  // the latest ad of the format is loaded (a show would work)
        bool showing = false; // an ad of the format is on screen
    };
    struct Strip {
        bool visible = false;
        AdPosition position = AdPosition::Bottom;
        AdSize size;
    };
    enum class FullScreen { None, Interstitial, RewardedVideo };

    Format banner, interstitial, rewarded;
    Strip bannerStrip; // the banner last put on screen
    FullScreen fullScreen = FullScreen::None;
    double videoSecondsLeft = 0; // of the video on screen; its whole length until it has started
    double videoLengthSeconds = 0;
    int safeAreaWidth = 0; // dp: the device's width

    bool initialized = false;
    std::string appId;
    std::optional<bool> mediationConsent; // unset until the game sets it
    int pending = 0;                      // events queued or under way

    // What a desktop draws over the game for it.
    AdOverlay overlay() const;
};

} // namespace platform
