#pragma once
// The in-memory sound switch: on at every launch, flipped only by the main menu's sound button.

class AppController {
public:
    static bool isSound;
    static bool isMusic;
};
