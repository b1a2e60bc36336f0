/*
 * Puts the static state of the ad, shell and flow classes back to its starting values, one
 * assignment at a time. A static added to one of these classes is therefore not reset until it
 * gets a line here. The full reset includes resetCrossPromotion, which can also be called alone
 * and then leaves the flow and shell state as it is.
 */
#include "app/GameStatics.h"

#include "ads/AppControllerAds.h"
#include "ads/CP_AdsManager.h"
#include "ads/FetchAdsData.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "ads/RateUs.h"
#include "ads/RewardFlags.h"
#include "engine/components/UiSelection.h"
#include "flow/GameManager.h"
#include "flow/UI_Manager.h"
#include "shell/AppController.h"
#include "shell/MusicManager.h"
#include "shell/toggleOnOff.h"

void GameStatics::resetCrossPromotion() {
    using CP = CP_AdsManager;
    CP::BannerShowed = false;
    CP::InterstitialShowed = false;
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
    FetchAdsData::keptPictures.clear();
    GoogleMobileAdsDemoScript::adMob = nullptr;
    // These values repeat the defaults of RateUs::RunState and have to change together with them.
    RateUs::levelWonThisRun = false;
    RateUs::fromGamePlay = false;
    RateUs::offeredThisRun = false;
    RateUs::offerDue = false;
    RateUs::offerScene.clear();
}

void GameStatics::reset() {
    GameManager::instance = nullptr;
    GamePlayRegistry::current = nullptr;
    GameManager::isGameOver = false;
    GameManager::isFromLevelComplete = false;
    GameManager::giveReward = false;
    GameManager::diamondSpawned = 0;
    UI_Manager::watchVideoFromSkipBttn = false;
    UI_Manager::GiveReward_SkipWatchVideo = false;
    RewardFlags::rewardedVideoClosed = false;
    MusicManager::instance = nullptr;
    // Sound and music start switched on, unlike the other flags here, which start false.
    AppController::isSound = true;
    AppController::isMusic = true;
    toggleOnOff::isAgeToggled = false;
    toggleOnOff::isPrivacyToggled = false;
    AppControllerAds::isAdMobBannerShowing = false;
    AppControllerAds::isAdmobIntLoading = false;
    // What the last run's network said and no frame took: a fresh process has heard nothing.
    GoogleMobileAdsDemoScript::networkEvents.clear();
    engine::UiSelection::clear();
    resetCrossPromotion();
    // Done only by the full reset: resetCrossPromotion alone keeps the feed address that the
    // program has given.
    FetchAdsData::addressGivenByProgram.reset();
}
