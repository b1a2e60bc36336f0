#pragma once
// The main menu's reminder of where the player stands: "Level N" for the level that play starts
// (level 1 before the first game) and the diamond balance, both as stored.

#include "engine/Component.h"

namespace engine {
class Text;
}

class MenuProgress : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<MenuProgress>& c);

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> diamondText;

    // From the menu's first frame on, which is drawn before its start steps run.
    void Awake() override;
    void Start() override;
    // Shows the stored values again (a reward or a skip paid while the menu shows).
    void Refresh();
};
