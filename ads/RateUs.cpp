/*
 * Decides when to offer rating the game and carries out the rating. A win and a departure from
 * play are noted as flags, BackOnMenu turns them into a due offer tied to the current scene, and
 * TakeOffer hands it out once the screen is clear. Offered then blocks further offers for the run.
 */
#include "ads/RateUs.h"

#include "engine/Engine.h"
#include "engine/ports/Application.h"
#include "platform/Analytics.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"
#include "platform/StoreLink.h"

#include <utility>

bool RateUs::levelWonThisRun = false;
bool RateUs::fromGamePlay = false;
bool RateUs::offeredThisRun = false;
bool RateUs::offerDue = false;
std::string RateUs::offerScene;

void RateUs::Rate() {
    if (auto* app = engine::engine().ports().app) app->openUri(platform::StoreLink::to(app->packageId()));
    if (auto* prefs = platform::services().prefs) {
        prefs->setInt("IsRated", 1);
        prefs->setInt("Rated", 1);
    }
    if (auto* analytics = platform::services().analytics) analytics->report("Rate Us Clicked");
}

void RateUs::LevelWon() {
    levelWonThisRun = true;
}

void RateUs::LeavingGamePlay() {
    fromGamePlay = true;
}

// The departure mark is used up even when no offer follows, so a later win needs a new departure
// and return.
void RateUs::BackOnMenu() {
    const bool cameFromGamePlay = std::exchange(fromGamePlay, false);
    if (!cameFromGamePlay || !levelWonThisRun || offeredThisRun) return;
    offerDue = true;
    offerScene = engine::engine().activeSceneName();
}

bool RateUs::TakeOffer(bool screenClear) {
    if (!offerDue) return false;
    if (engine::engine().activeSceneName() != offerScene) {
        offerDue = false; // the menu has gone: the offer waits for the next return
        return false;
    }
    if (!screenClear) return false;
    offerDue = false;
    return true;
}

void RateUs::Offered() {
    offeredThisRun = true;
}
