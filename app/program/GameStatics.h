#pragma once
// The game's process-wide state back to how a fresh run starts it: random play restarts the game
// in the same process on the same data folder, and each test starts a fresh run. Each class keeps
// its statics in one struct of run state whose members carry their defaults (base/RunState.h); a
// fresh run is every one of them made anew, so there is no list here to keep up to date.

class GameStatics {
public:
    static void reset();
};
