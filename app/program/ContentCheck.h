#pragma once
// The start-up check of the game's content, before a window opens: the build list names the
// scenes the game loads by name, every scene it lists parses, and every picture, sound and
// animation those scenes name is there and whole by its header (HeaderCheckedAssets), so a
// broken scene stops the start with its message instead of leaving the player stuck on the
// scene before it. Nothing is decoded: the check reads a few bytes of each picture and sound.

#include "app/program/ContentFolders.h"

#include <cstddef>
#include <string>

class ContentCheck {
public:
    // Besides the first scene (build index 0), the scenes the game's components load by name.
    static constexpr const char* scenesLoadedByName[] = {"MainMenu", "GamePlay"};

    struct Result {
        std::string fault;       // the first fault, naming the file, object and field; empty when all is well
        std::size_t scenes = 0;  // scenes parsed
        std::size_t assets = 0;  // picture, sound and animation files looked at
        double milliseconds = 0; // wall-clock time the check took
    };

    static Result run(const ContentFolders& content);
    // run(), and one log line: the fault, or what was checked and how long it took. True when all is well.
    static bool runAndLog(const ContentFolders& content);
};
