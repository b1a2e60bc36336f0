/*
 * Forwards both calls to the ad wrapper while it is live; without one, showing does nothing.
 */
#include "ads/RewardedVideo.h"

#include "ads/GoogleMobileAdsDemoScript.h"

bool RewardedVideo::IsVideoLoaded() {
    return GoogleMobileAdsDemoScript::adMob.live() && GoogleMobileAdsDemoScript::adMob->IsVideoLoaded();
}

void RewardedVideo::ShowRewardBasedVideo() {
    if (GoogleMobileAdsDemoScript::adMob.live()) GoogleMobileAdsDemoScript::adMob->ShowRewardBasedVideo();
}
