/*
 * Keeps the flags in one run-state slot and binds the static references to its fields.
 */
#include "ads/AppControllerAds.h"

#include "base/RunState.h"

namespace {
engine::RunStateSlot<AppControllerAds::RunState> adFlags("AppControllerAds");
} // namespace

bool& AppControllerAds::isAdMobBannerShowing = adFlags.value.isAdMobBannerShowing;
bool& AppControllerAds::isAdmobIntLoading = adFlags.value.isAdmobIntLoading;
