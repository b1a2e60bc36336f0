#pragma once
// The game's process-wide state back to how a fresh run starts it: random play restarts the game
// in the same process on the same data folder, and each test starts a fresh run. Every static
// that outlives a scene is reset here, once, by the layer it belongs to (AdsStatics, ShellStatics,
// CoreStatics, FlowStatics).

class GameStatics {
public:
    static void reset();
    // The cross-promotion display's state and lists, and the run's rate-us marks.
    static void resetCrossPromotion();
};
