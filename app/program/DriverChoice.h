#pragma once
// Who drives a headless run, as the options choose: --script runs a script (ScriptRunner), --autoplay
// lets the built-in player play levels (AutoPlayer), --monkey plays one start of random play
// (MonkeyPlay). Each acts on the game only as a player would, through taps, presses and the back
// key, and lets time pass only by running frames.

#include "app/program/Options.h"

#include <cstdint>

class MonkeyPlay;
struct Session;

bool drivesTheGame(const Options& options);
// The run's exit status.
int runDriver(const Options& options, Session& session, std::uint64_t seed, MonkeyPlay* monkey = nullptr);
