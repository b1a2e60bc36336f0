#pragma once
// Watches the start of each level, to show whether anything outlives the level that made it. A
// level is one life of the game-play scene, which begins with a new GameManager; looked at after
// every frame, the watch notices the frame in which the scene was (re)loaded, before any of its
// components has started, and takes what the engine holds then (SceneCensus) and the process's
// memory (MemoryUse). Every level should start with the same census as the first one watched:
// the first level that does not is kept, to be reported.

#include "app/driver/MemoryUse.h"
#include "app/driver/SceneCensus.h"
#include "engine/Object.h"

#include <optional>
#include <string>

class GameManager;
namespace engine {
class Engine;
}

struct LevelStart {
    int level = 0;
    SceneCensus census;
    MemoryUse memory;
    // "level L starts: objects O, timers T, routines R, tweens W, heap H, peak rss P"
    std::string describe() const;
};

class LevelStartWatch {
public:
    // After a frame: the start of the level numbered `level`, if one began in that frame.
    std::optional<LevelStart> look(const engine::Engine& engine, int level);

    // "level L starts with objects ..., where level F started with objects ..." for the first level
    // whose census differs from the first one's; empty while every level started alike.
    const std::string& mismatch() const { return mismatch_; }
    // Levels seen starting so far.
    int starts() const { return starts_; }

private:
    engine::Ref<GameManager> seen_;
    std::optional<LevelStart> first_;
    std::string mismatch_;
    int starts_ = 0;
};
