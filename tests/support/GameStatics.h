#pragma once
// The game's process-wide state back to how a fresh run starts it, so each test starts a fresh
// run. Every static that outlives a scene belongs here, once.

#include "ads/AppControllerAds.h"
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
}

} // namespace test
