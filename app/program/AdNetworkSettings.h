#pragma once
// How the run's simulated ad network behaves, from the command line. A run without a window (a
// script, the built-in player, --headless) steps as fast as it can, so its game time owes nothing
// to the wall clock; there the network answers loads and ends shows only when a script's `ad`
// command says so, and the game sees the same ads on every machine. A run in a window fills and
// ends its ads by themselves, by --ad-fill and the video's length.

#include "app/program/Options.h"
#include "platform/ads/SimulatedAdSettings.h"

platform::SimulatedAdSettings adNetworkSettings(const Options& options);
