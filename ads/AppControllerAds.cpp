/*
 * Gives the advertising flags their values at process start.
 */
#include "ads/AppControllerAds.h"

bool AppControllerAds::PutOffLogs = true;
std::atomic<bool> AppControllerAds::isAdMobBannerShowing{false};
std::atomic<bool> AppControllerAds::isAdmobIntLoading{false};
