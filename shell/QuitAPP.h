#pragma once
// The back key ends the app at once, without asking and without an ad, in every scene that holds
// this component, except while an own interstitial is on screen (the back key closes that one).

#include "engine/Component.h"

class QuitAPP : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<QuitAPP>& c);

    void Update() override;
};
