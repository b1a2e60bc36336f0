#pragma once
// The script's `settle`: waits in wall time, with game time standing still, until no download is
// in flight and nothing waits for one, and the simulated ad network is quiet. A frame runs only
// after something has finished, so the routine waiting for it resumes (and may ask for the
// next): the game time a settle takes depends on what finished, never on the machine's speed.
// It runs no frame for anything else: a tap or press is taken in by the next frame, and a game
// starts its first scene (which asks for the ads and the feed) in its first, so a script runs
// `frames 1` before a settle that should wait for what those ask for.

#include <chrono>
#include <string>

struct Session;

class Settle {
public:
    static constexpr std::chrono::milliseconds limit{30'000};

    // Empty once all is quiet, or the run was told to stop or asked to quit; else, after `wallTime`,
    // what is still pending.
    static std::string run(Session& session, std::chrono::milliseconds wallTime = limit);
};
