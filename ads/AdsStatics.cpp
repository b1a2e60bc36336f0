/*
 * Writes starting values back over the advertising layer's static flags and lists, one by one. The
 * full reset runs the cross-promotion reset on its way. That one can also be called alone, and
 * then leaves the reward marks and the network's flags as they are.
 */
#include "ads/AdsStatics.h"

#include "ads/AppControllerAds.h"
#include "ads/CP_AdsManager.h"
#include "ads/FetchAdsData.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "ads/RateUs.h"
#include "ads/RewardFlags.h"

void AdsStatics::resetCrossPromotion() {
    using CP = CP_AdsManager;
    CP::BannerShowed = false;
    CP::InterstitialShowed = false;
    // A banner request steps the position before using it, so -1 makes the first request ask for
    // game 0.
    CP::bannerlinkNumber = -1;
    CP::bannerShownID = 0;
    CP::BannerFirstTime = 0;
    CP::linkNumber = 0;
    CP::LoadedInst = nullptr;
    CP::LoadedBanner = nullptr;
    CP::totalInterstitialLinks = 0;
    CP::totalBannerLinks = 0;
    CP::cp = nullptr;
    CP::interstitialPackages.clear();
    CP::interstitalLinks.clear();
    CP::bgColorsList.clear();
    CP::bannerPackages.clear();
    CP::bannerLinks.clear();
    GoogleMobileAdsDemoScript::adMob = nullptr;
    RateUs::levelWonThisRun = false;
    RateUs::fromGamePlay = false;
    RateUs::offeredThisRun = false;
    RateUs::offerDue = false;
    RateUs::offerScene.clear();
}

void AdsStatics::reset() {
    RewardFlags::isFromLevelComplete = false;
    RewardFlags::giveReward = false;
    RewardFlags::watchVideoFromSkipBttn = false;
    RewardFlags::GiveReward_SkipWatchVideo = false;
    RewardFlags::rewardedVideoClosed = false;
    AppControllerAds::isAdMobBannerShowing = false;
    AppControllerAds::isAdmobIntLoading = false;
    resetCrossPromotion();
    FetchAdsData::addressGivenByProgram.reset();
}
