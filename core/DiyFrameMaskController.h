#pragma once
// A frame-mask object shown over the player's shape while its mask is selected. Its own exit
// animation ends by calling SelftDestory.

#include "base/Math.h"
#include "engine/Component.h"

class DiyFrameMaskController : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<DiyFrameMaskController>& c);

    int DiyFrameMaskId = 0;
    engine::Vec3 StartPos; // local position under the dipping object

    void SelftDestory();
};
