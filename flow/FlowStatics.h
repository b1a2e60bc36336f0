#pragma once
// The game flow's process-wide state back to how a fresh run starts it: the game manager's
// instance and the count of reward diamonds spawned. GameStatics resets every layer's; a layer's
// tests reset theirs.

class FlowStatics {
public:
    static void reset();
};
