#include "shell/QuitAPP.h"

#include "ads/CP_AdsManager.h"
#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/ports/Application.h"

namespace {

// While an own interstitial is on screen the back key closes it (the display does that) instead
// of quitting. A run without the display (it was never created) has none, and quits.
bool ownInterstitialShowing() {
    return CP_AdsManager::cp.live() && CP_AdsManager::cp->InterstitialShowing();
}

} // namespace

void QuitAPP::Describe(engine::ClassBuilder<QuitAPP>&) {}

void QuitAPP::Update() {
    if (!engine::BackKey::wentDown() || ownInterstitialShowing()) return;
    if (auto* app = engine::engine().ports().app) app->quit();
}
