#pragma once
// The puzzle core's process-wide state back to how a fresh run starts it: the game-play scene's
// registry and its game-over flag. GameStatics resets every layer's; a layer's tests reset theirs.

class CoreStatics {
public:
    static void reset();
};
