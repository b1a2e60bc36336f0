#pragma once
// The shell's process-wide state back to how a fresh run starts it: the music player, the sound
// switch and the consent screen's toggles. GameStatics resets every layer's; a layer's tests
// reset theirs.

class ShellStatics {
public:
    static void reset();
};
