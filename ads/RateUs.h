#pragma once
// Asking the player for a rating. The rate action that the menu's rate button and the rate-us
// dialog share, and the one moment the dialog is offered: back on the main menu from game play
// after winning at least one level in this run. Never at launch, never during a level, never over
// an own interstitial, and at most once a run; the dialog itself keeps to its own gate
// ("ShowRateUS", "Rated", see CP_AdsManager::ShowRateUsDB).

#include <string>

class RateUs {
public:
    // Opens the game's own store page, stores "IsRated" and "Rated" as 1 (a player who has gone
    // to rate is not asked again) and reports "Rate Us Clicked".
    static void Rate();

    // A level was completed in this run.
    static void LevelWon();
    // Home leaves game play for the main menu.
    static void LeavingGamePlay();
    // The main menu started: coming from game play after a win, the dialog is due on this menu.
    static void BackOnMenu();
    // Whether the due dialog is to be opened now: only while the menu it was due on is still the
    // scene (so never in a level) and nothing covers it. Taking it clears it.
    static bool TakeOffer(bool screenClear);
    // The dialog opened: not again in this run.
    static void Offered();

    // The run's marks, static for the whole run and never stored; every run starts without them.
    struct RunState {
        bool levelWonThisRun = false;
        bool fromGamePlay = false; // Home was pressed and the menu has not started since
        bool offeredThisRun = false;
        bool offerDue = false;
        std::string offerScene; // the scene the offer is due on

        bool operator==(const RunState&) const = default;
    };
    static bool& levelWonThisRun;
    static bool& fromGamePlay;
    static bool& offeredThisRun;
    static bool& offerDue;
    static std::string& offerScene;
};
