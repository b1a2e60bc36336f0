#pragma once
// Shows a group of buttons when the scene says so (a control or an animation event).

#include "engine/Component.h"
#include "engine/GameObject.h"

class Activatebtns : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<Activatebtns>& c);

    engine::Ref<engine::GameObject> Btns;

    void EnableBtnz();
};
