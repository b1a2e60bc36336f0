/*
 * Holds the scene's registry and game-over flag in one run-state slot.
 */
#include "core/GamePlayRegistry.h"

#include "base/RunState.h"
#include "core/Controller.h"
#include "core/LevelGenerator.h"

namespace {
engine::RunStateSlot<GamePlayRegistry::RunState> gamePlayScene("GamePlayRegistry");
} // namespace

// Aliases into the slot, which must stay defined above them to be constructed first.
engine::Ref<GamePlayRegistry>& GamePlayRegistry::current = gamePlayScene.value.current;
bool& GamePlayRegistry::isGameOver = gamePlayScene.value.isGameOver;
