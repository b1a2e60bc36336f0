#pragma once
// The mask id of a mask button, and of a transient mask carrier, which hands it to the dip record.

#include "engine/Component.h"

class SelectMaskController : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<SelectMaskController>& c);

    int SelectMaskId = 0;
};
