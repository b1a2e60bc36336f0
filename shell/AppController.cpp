/*
 * The static references alias the fields of one run-state slot, defined before they bind.
 */
#include "shell/AppController.h"

#include "base/RunState.h"

namespace {
engine::RunStateSlot<AppController::RunState> soundSwitch("AppController");
} // namespace

bool& AppController::isSound = soundSwitch.value.isSound;
bool& AppController::isMusic = soundSwitch.value.isMusic;
