#pragma once
// What the engine holds for the game at one moment: live scene objects (every object under the
// roots, children included), pending timed calls, unfinished routines and unfinished tweens.
// Taken at the start of each level, it shows whether anything outlives the scene that made it.

#include <cstddef>
#include <string>

namespace engine {
class Engine;
}

struct SceneCensus {
    std::size_t objects = 0;
    std::size_t timers = 0;
    std::size_t routines = 0;
    std::size_t tweens = 0;

    static SceneCensus take(const engine::Engine& engine);
    // "objects O, timers T, routines R, tweens W"
    std::string describe() const;
    friend bool operator==(const SceneCensus&, const SceneCensus&) = default;
};
