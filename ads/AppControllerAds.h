#pragma once
// Process-wide advertising flags through which the ad-network wrapper and the cross-promotion
// display coordinate. Never stored; every run starts them as written here. Main thread only: the
// network's events reach them at the start of a frame (GoogleMobileAdsDemoScript).

class AppControllerAds {
public:
    // Leaves out some cross-promotion diagnostics; nothing changes it while the game runs.
    static constexpr bool PutOffLogs = true;

    struct RunState {
        bool isAdMobBannerShowing = false;
        bool isAdmobIntLoading = false;

        bool operator==(const RunState&) const = default;
    };
    // The network banner is loaded and on screen.
    static bool& isAdMobBannerShowing;
    // The network interstitial was shown and has not yet reported opened, closed or failed.
    static bool& isAdmobIntLoading;
};
