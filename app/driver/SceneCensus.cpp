/*
 * Adds up what the engine holds by walking the object trees and the component list and asking the
 * engine for its timers and tweens.
 */
#include "app/driver/SceneCensus.h"

#include "engine/Engine.h"

namespace {

// A destroyed object adds nothing itself, but its children are still visited. A live parent with
// two live, childless children gives 3.
std::size_t objectsUnder(const engine::GameObject& obj) {
    std::size_t n = obj.isDestroyed() ? 0 : 1;
    for (std::size_t k = 0; k < obj.childCount(); ++k)
        if (const engine::GameObject* child = obj.child(k)) n += objectsUnder(*child);
    return n;
}

} // namespace

SceneCensus SceneCensus::take(const engine::Engine& engine) {
    SceneCensus c;
    for (const auto& root : engine.roots())
        c.objects += objectsUnder(*root);
    c.timers = engine.pendingTimedCalls();
    for (const engine::Component* component : engine.allComponents())
        c.routines += component->runningRoutines();
    c.tweens = engine.tweens().activeCount();
    return c;
}

std::string SceneCensus::describe() const {
    return "objects " + std::to_string(objects) + ", timers " + std::to_string(timers) + ", routines " +
           std::to_string(routines) + ", tweens " + std::to_string(tweens);
}
