#pragma once
// The headless driver's entry: --script runs a script (ScriptRunner), --autoplay lets the
// built-in player play levels (AutoPlayer), --monkey plays one start of random play (MonkeyPlay). Both act on
// the game only as a player would, through taps, presses and the back key, and let time pass only by running
// frames.

#include "app/Options.h"

#include <cstdint>

class MonkeyPlay;
struct Session;

bool drivesTheGame(const Options& options);
// The run's exit status.
int runDriver(const Options& options, Session& session, std::uint64_t seed, MonkeyPlay* monkey = nullptr);
