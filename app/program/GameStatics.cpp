/*
 * Passes the reset on to the registry of run state.
 */
#include "app/program/GameStatics.h"

#include "base/RunState.h"

void GameStatics::reset() {
    engine::RunStateRegistry::makeAllFresh();
}
