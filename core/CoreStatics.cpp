/*
 * Assigns through GamePlayRegistry's references, so the run-state slot behind them is reset.
 */
#include "core/CoreStatics.h"

#include "core/GamePlayRegistry.h"

void CoreStatics::reset() {
    GamePlayRegistry::current = nullptr;
    GamePlayRegistry::isGameOver = false;
}
