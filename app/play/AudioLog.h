#pragma once
// What the game has played lately in this run, for the driver's dump: the one-shot clips, from
// any audio source, and the clips the music player's source started, the last `kept` of each so
// that a long run holds no more than a short one. Audio sources keep their own record only while
// they live, so this looks at them after every frame.

#include "base/RecentList.h"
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
    static constexpr std::size_t defaultKept = 1000;
    explicit AudioLog(std::size_t kept = defaultKept) : oneShots_(kept), musicStarts_(kept) {}

    // Takes in what the live sources played since the last look.
    void observe(const engine::Engine& engine);

    // Oldest first; added() counts every one of the run.
    const engine::RecentList<std::string>& oneShots() const { return oneShots_; }
    const engine::RecentList<std::string>& musicStarts() const { return musicStarts_; }

private:
    struct Seen {
        engine::Ref<engine::AudioSource> source;
        std::size_t oneShots = 0;
        int plays = 0;
    };
    Seen& seenFor(engine::AudioSource& source);

    std::vector<Seen> seen_;
    engine::RecentList<std::string> oneShots_;
    engine::RecentList<std::string> musicStarts_;
};
