#pragma once
// Sits on the pressable part of a colour button: the colour id that the button offers.

#include "engine/Component.h"

class SelectColorController : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<SelectColorController>& c);

    int selectColorId = 0;
};
