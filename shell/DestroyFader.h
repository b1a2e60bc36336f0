#pragma once
// Removes a fading overlay's object once the scene says its fade is over (an animation event).

#include "engine/Component.h"

class DestroyFader : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<DestroyFader>& c);

    void DestroyFadingObj();
};
