#pragma once
// The game's process-wide state back to how a fresh run starts it, so each test starts a fresh
// run. Every static that outlives a scene belongs here, once.

#include "ads/AppControllerAds.h"
#include "ads/CP_AdsManager.h"
#include "ads/FetchAdsData.h"
#include "engine/components/UiSelection.h"
#include "flow/GameManager.h"
#include "flow/UI_Manager.h"
#include "shell/AppController.h"
#include "shell/MusicManager.h"

namespace test {

inline void resetGameStatics() {
    GameManager::instance = nullptr;
    GamePlayRegistry::current = nullptr;
    GameManager::isGameOver = false;
    GameManager::isFromLevelComplete = false;
    GameManager::giveReward = false;
    GameManager::diamondSpawned = 0;
    UI_Manager::watchVideoFromSkipBttn = false;
    UI_Manager::GiveReward_SkipWatchVideo = false;
    MusicManager::instance = nullptr;
    AppController::isSound = true;
    AppControllerAds::isAdMobBannerShowing = false;
    AppControllerAds::isAdmobIntLoading = false;
    engine::UiSelection::clear();
    // The cross-promotion lists and counts the feed fills, and where it reads from.
    CP_AdsManager::interstitialPackages.clear();
    CP_AdsManager::interstitalLinks.clear();
    CP_AdsManager::bgColorsList.clear();
    CP_AdsManager::bannerPackages.clear();
    CP_AdsManager::bannerLinks.clear();
    CP_AdsManager::totalInterstitialLinks = 0;
    CP_AdsManager::totalBannerLinks = 0;
    CP_AdsManager::cp = nullptr;
    FetchAdsData::addressGivenByProgram.reset();
}

} // namespace test
