#pragma once
// The in-memory sound switch: on at every launch, flipped only by the main menu's sound button.

class AppController {
public:
    // Every launch starts with sound on; the switch is never stored.
    struct RunState {
        bool isSound = true;
        bool isMusic = true;

        bool operator==(const RunState&) const = default;
    };
    static bool& isSound;
    static bool& isMusic;
};
