#pragma once
// What the game has played so far in this run, for the driver's dump: every one-shot clip, from
// any audio source, and every clip the music player's source started. Audio sources keep their
// own record only while they live, so this looks at them after every frame.

#include "engine/Object.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AudioSource;
class Engine;
} // namespace engine

class AudioLog {
public:
    // Takes in what the live sources played since the last look.
    void observe(const engine::Engine& engine);

    const std::vector<std::string>& oneShots() const { return oneShots_; }
    const std::vector<std::string>& musicStarts() const { return musicStarts_; }

private:
    struct Seen {
        engine::Ref<engine::AudioSource> source;
        std::size_t oneShots = 0;
        int plays = 0;
    };
    Seen& seenFor(engine::AudioSource& source);

    std::vector<Seen> seen_;
    std::vector<std::string> oneShots_;
    std::vector<std::string> musicStarts_;
};
