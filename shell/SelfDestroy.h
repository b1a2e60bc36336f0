#pragma once
// Removes its own object when the scene calls DestroySelf (an animation event, a control);
// being enabled does nothing.

#include "engine/Component.h"

class SelfDestroy : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<SelfDestroy>& c);

    void DestroySelf();
};
