#include "shell/AppController.h"

// Every launch starts with sound on; the switch is never stored.
bool AppController::isSound = true;
bool AppController::isMusic = true;
