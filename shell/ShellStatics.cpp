/*
 * Writes through the static references, so the run-state slots behind them take their starting
 * values again.
 */
#include "shell/ShellStatics.h"

#include "shell/AppController.h"
#include "shell/MusicManager.h"
#include "shell/toggleOnOff.h"

void ShellStatics::reset() {
    MusicManager::instance = nullptr;
    AppController::isSound = true;
    AppController::isMusic = true;
    toggleOnOff::isAgeToggled = false;
    toggleOnOff::isPrivacyToggled = false;
}
