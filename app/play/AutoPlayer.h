#pragma once
// --autoplay: the built-in player plays levels one after another, from wherever the run is (the
// first scene hands over to the main menu, where it presses play, giving consent first if the
// consent screen asks). Each level it plays with right dips, except that with the chance given
// by --mistakes a dip is a wrong one, after which it either presses reset or plays on (even
// odds) until the match check is back in step. On the level-complete panel it presses Continue
// and, once the next level has loaded, prints
//   level L solved: K layers, D dips, diamonds B
// (L the level number, K the recipe's layers, D every dip of the level, B the stored balance).
// It gives up on a level whose time runs out, or after as many dips as a level can take
// (LevelLimit), and says which: "level L not solved: ...". Ctrl-C or a termination request ends
// the run within a frame ("autoplay: told to stop ..."), saving as a quit does, with exit 1.
//
// Its chances come from its own random source, seeded from the run's seed, so its choices take
// nothing from the game's draws. The game's draws still depend on how long things take (particle
// effects draw while they play), so a seed and a chance of mistakes together name one run, frame
// for frame; the same seed with other mistakes plays other levels after the first.

#include "app/play/BuiltInPlayer.h"
#include "base/Random.h"

#include <cstdint>

struct Session;

class AutoPlayer {
public:
    static constexpr double comeInLimit =
        120; // seconds of game time to reach play, and the next level after a win

    AutoPlayer(Session& session, std::uint64_t seed, double mistakes);

    // The exit status: 0 after all levels; 1 when a level was not won within its limits, the game
    // left play or the run was told to stop.
    int run(std::uint64_t levels);

private:
    bool reachLevel(double deadline);
    // Why the level in play, begun at `start`, was not won; empty when it was.
    std::string playLevel(double start);
    bool continueToNextLevel(double deadline);
    bool chance(double p);

    Session& session_;
    BuiltInPlayer player_;
    engine::Random random_;
    double mistakes_;
};
