#include "ads/AppControllerAds.h"

bool AppControllerAds::PutOffLogs = true;
bool AppControllerAds::isAdMobBannerShowing = false;
bool AppControllerAds::isAdmobIntLoading = false;
