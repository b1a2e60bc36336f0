/*
 * Destroys the component's own object, and everything on it, when DestroySelf is called.
 */
#include "shell/SelfDestroy.h"

#include "engine/Engine.h"

void SelfDestroy::Describe(engine::ClassBuilder<SelfDestroy>& c) {
    c.op("DestroySelf", &SelfDestroy::DestroySelf);
}

void SelfDestroy::DestroySelf() {
    engine::Destroy(gameObject());
}
