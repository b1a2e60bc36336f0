#pragma once
// The game-play registry of the puzzle tests' scene, for the layers below the game flow: it
// publishes itself at creation and clears the game-over flag, as the game manager does, and keeps
// what the puzzle asked of the flow (the level won, the level-complete screen, the level caption)
// instead of doing it. What the game manager does with each is tested in tests/flow.

#include "core/Controller.h"
#include "core/GamePlayRegistry.h"
#include "core/LevelGenerator.h"
#include "core/Progress.h"
#include "engine/ClassInfo.h"

#include <vector>

namespace puzzletest {

class PuzzleRegistry : public GamePlayRegistry {
public:
    static void Describe(engine::ClassBuilder<PuzzleRegistry>& c) {
        c.field("controller_Script", &PuzzleRegistry::controller_Script)
            .field("levelGenerator_Script", &PuzzleRegistry::levelGenerator_Script)
            .field("resetBttn", &PuzzleRegistry::resetBttn)
            .field("mainCanvas", &PuzzleRegistry::mainCanvas)
            .field("mainShape", &PuzzleRegistry::mainShape)
            .field("dipSound", &PuzzleRegistry::dipSound);
    }

    void Awake() override {
        current = this;
        isGameOver = false;
    }
    void MarkLevelWon() override { ++levelsWon; }
    // As the game manager's: the screen shows once, and dips are refused from then on.
    void SetGameOver() override {
        if (isGameOver) return;
        isGameOver = true;
        ++gameOvers;
    }
    // The stored level each time the caption was asked for.
    void UpdateLevelText() override { captions.push_back(Progress::Level()); }

    int levelsWon = 0;
    int gameOvers = 0;
    std::vector<int> captions;
};

} // namespace puzzletest
