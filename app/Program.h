#pragma once
// One run of the game: sets up the platform, loads the first scene and runs the loop until the
// frames are done or the game quits. Returns the process's exit status.

#include "app/Options.h"

int runGame(const Options& options);
