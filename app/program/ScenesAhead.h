#pragma once
// The scenes the game will load, made ready while an earlier one runs: from the frame after the
// first scene's first one, each other scene of the build list is parsed, one scene a frame, and
// the pictures it shows as it loads are decoded on the engine's preparer thread. Loading one
// later then only clones it: pressing play decodes nothing.

#include <cstddef>

namespace engine {
class Engine;
}

class ScenesAhead {
public:
    explicit ScenesAhead(engine::Engine& engine) : engine_(engine) {}
    // Once a frame, after the engine's step.
    void afterFrame();

private:
    engine::Engine& engine_;
    std::size_t next_ = 1; // index into the build list of the next scene to prepare
    bool firstFrameSeen_ = false;
};
