/*
 * Defines the registry's shared statics, starting with no registry and play open.
 */
#include "core/GamePlayRegistry.h"

#include "core/Controller.h"
#include "core/LevelGenerator.h"

engine::Ref<GamePlayRegistry> GamePlayRegistry::current;
bool GamePlayRegistry::isGameOver = false;
