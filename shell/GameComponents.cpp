/*
 * Defines the registration function with an empty body, so the registry stays unchanged.
 */
#include "shell/GameComponents.h"

#include "engine/ClassInfo.h"

void registerGameComponents(engine::ClassRegistry&) {}
