#pragma once
// The tinct program after its command line: takes the data folder, its lock and the log file, then
// starts the game (Run) once, or again and again for random play, each start from the state of a
// fresh process. Returns the process's exit status.

#include "app/program/Options.h"

int runGame(const Options& options);
