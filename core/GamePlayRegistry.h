#pragma once
// The game-play scene's registry as the puzzle and the dip read it: the scene's painting
// controller and level generator, the pieces of the playfield they change, the dip's sound, the
// game-over flag that refuses dips, and the three steps of the game flow they hand over to. The
// game manager is the one registry of a game-play scene (it adds the level's end, the rewards and
// the interface); it publishes itself here when it is created, as it does as its own instance.

#include "base/Math.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <memory>

class Controller;
class LevelGenerator;

class GamePlayRegistry : public engine::Component {
public:
    struct RunState {
        engine::Ref<GamePlayRegistry> current;
        bool isGameOver = false;

        bool operator==(const RunState&) const = default;
    };
    // The registry of the game-play scene that is loaded; null outside one.
    static engine::Ref<GamePlayRegistry>& current;
    // Set when the level is won and its panel shows: taps on the dipping object are refused.
    static bool& isGameOver;

    engine::Ref<Controller> controller_Script;
    engine::Ref<LevelGenerator> levelGenerator_Script;
    engine::Ref<engine::GameObject> resetBttn;
    engine::Ref<engine::GameObject> mainCanvas;
    engine::Ref<engine::GameObject> mainShape;
    std::shared_ptr<engine::AudioClip> dipSound;

    // The last layer was judged right: the level is won (its panel comes two seconds later).
    virtual void MarkLevelWon() = 0;
    // The level-complete screen.
    virtual void SetGameOver() = 0;
    // The level caption shows the stored level.
    virtual void UpdateLevelText() = 0;
};
