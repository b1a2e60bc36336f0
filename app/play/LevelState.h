#pragma once
// The level in play, read from the game's own components through GameManager::instance: what
// the player is offered, what is selected, the recipe, the record and the match position. The
// dump prints it and the built-in player decides by it.

#include "app/play/Layer.h"

#include <optional>
#include <vector>

class Controller;
class GameManager;
class LevelGenerator;
namespace engine {
class GameObject;
}

struct LevelState {
    GameManager* manager = nullptr;
    Controller* controller = nullptr;
    LevelGenerator* generator = nullptr;

    int number = 0;
    std::vector<int> colors;        // colour ids of the shown colour buttons, in button order
    std::vector<int> masks;         // mask ids of the shown mask buttons, in button order
    int bucket = -1;                // colour id of the bucket's paint; -1 when it matches no palette colour
    int selectedColor = 0;          // the colour the next dip paints
    std::vector<int> selectedMasks; // the selected frame masks' ids, in selection order
    std::vector<Layer> recipe, record;
    int i = 0;
    int playerLayers = 0, referenceLayers = 0;

    // Null outside a game-play scene (no live GameManager with its controller and generator).
    static std::optional<LevelState> read();

    // The pressable part of the shown colour button offering this colour; null when none does.
    engine::GameObject* colorButton(int colorId) const;
    engine::GameObject* maskButton(int maskId) const;
    bool recipeReady() const { return !recipe.empty(); }
};
