#pragma once
// Shows what the next dip takes: a ring around the colour button of the controller's
// RunTimeSelectedColorIndex (the bucket's starting colour until a colour button is pressed), and a
// lit ring around each mask button whose frame mask is selected. It follows the controller every
// frame and changes nothing there, so a mask that the dip or a reset releases goes dark with it.
// Each ring sits over its button's slot wherever the layout puts it.

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <vector>

class Controller;
class LevelGenerator;

class SelectionMarks : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<SelectionMarks>& c);

    engine::Ref<Controller> controller;
    engine::Ref<LevelGenerator> levelGenerator;
    std::vector<engine::Ref<engine::GameObject>> colorRings; // by colour button slot
    std::vector<engine::Ref<engine::GameObject>> maskRings;  // by mask button slot

    void LateUpdate() override;

    // As last shown: the colour slot whose ring shows (-1 for none), and each mask slot lit or not.
    int ringedColorSlot() const;
    std::vector<bool> litMaskSlots() const;

private:
    void show(engine::GameObject* ring, engine::GameObject* slot, bool on);
};
