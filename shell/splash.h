#pragma once
// The first scene's only job: mark that the menu is not reached from game play, then hand over
// to the main menu a tenth of a second later.

#include "engine/Component.h"

class splash : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<splash>& c);

    void Start() override;

private:
    void ToMainMenuScreen();
};
