#pragma once
// Process-wide advertising flags through which the ad-network wrapper and the cross-promotion
// display coordinate. Set once when the process starts and never stored. Main thread only: the
// network's events reach them at the start of a frame (GoogleMobileAdsDemoScript).

class AppControllerAds {
public:
    // Leaves out some cross-promotion diagnostics; nothing changes it while the game runs.
    static bool PutOffLogs;
    // The network banner is loaded and on screen.
    static bool isAdMobBannerShowing;
    // The network interstitial was shown and has not yet reported opened, closed or failed.
    static bool isAdmobIntLoading;
};
