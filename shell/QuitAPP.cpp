#include "shell/QuitAPP.h"

#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/ports/Application.h"

namespace {

// The cross-promotion display (CP_AdsManager::cp) answers this once it is part of the game:
//     return CP_AdsManager::cp.live() && CP_AdsManager::cp->InterstitialShowing();
// Until then no own interstitial can be on screen, so the back key always quits; with the
// display in the game, a run without it (it was never created) quits the same way.
bool ownInterstitialShowing() {
    return false;
}

} // namespace

void QuitAPP::Describe(engine::ClassBuilder<QuitAPP>&) {}

void QuitAPP::Update() {
    if (!engine::BackKey::wentDown() || ownInterstitialShowing()) return;
    if (auto* app = engine::engine().ports().app) app->quit();
}
