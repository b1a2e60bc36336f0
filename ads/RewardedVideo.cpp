#include "ads/RewardedVideo.h"

// Both answers come from the wrapper GoogleMobileAdsDemoScript::adMob once it is part of the game:
//     return GoogleMobileAdsDemoScript::adMob.live() && GoogleMobileAdsDemoScript::adMob->IsVideoLoaded();
//     if (GoogleMobileAdsDemoScript::adMob.live()) GoogleMobileAdsDemoScript::adMob->ShowRewardBasedVideo();
// Until then no rewarded video is ever loaded, and the buttons show their no-video notice.

bool RewardedVideo::IsVideoLoaded() {
    return false;
}

void RewardedVideo::ShowRewardBasedVideo() {}
