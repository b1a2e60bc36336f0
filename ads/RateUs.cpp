/*
 * Carries a rating offer from a won level to the menu, through marks that the static references
 * share with one run-state slot. A win and the leaving of game play must both be marked before
 * BackOnMenu, which then makes the offer due on the active scene. TakeOffer yields it once, and
 * Offered, a separate call, blocks further ones.
 */
#include "ads/RateUs.h"

#include "base/RunState.h"
#include "engine/Engine.h"
#include "engine/ports/Application.h"
#include "platform/Analytics.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"
#include "platform/StoreLink.h"

#include <utility>

namespace {
engine::RunStateSlot<RateUs::RunState> rateUsMarks("RateUs");
} // namespace

bool& RateUs::levelWonThisRun = rateUsMarks.value.levelWonThisRun;
bool& RateUs::fromGamePlay = rateUsMarks.value.fromGamePlay;
bool& RateUs::offeredThisRun = rateUsMarks.value.offeredThisRun;
bool& RateUs::offerDue = rateUsMarks.value.offerDue;
std::string& RateUs::offerScene = rateUsMarks.value.offerScene;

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

void RateUs::BackOnMenu() {
    // Taken before the checks, so a return without a win uses the mark up too; the next offer
    // needs a new LeavingGamePlay.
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
    // A covered screen leaves the offer due, so a later call on the same scene can still take it.
    if (!screenClear) return false;
    offerDue = false;
    return true;
}

void RateUs::Offered() {
    offeredThisRun = true;
}
