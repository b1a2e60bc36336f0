#pragma once
// Sets the screen up each time it is enabled: the consent panel, or what replaces it once consent
// is stored under "Accepted"; whether the screen may sleep; 60 frames per second; and the main
// camera's aspect from the screen's pixel size.

#include "engine/Component.h"
#include "engine/GameObject.h"

class PotraitKroScreneko : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<PotraitKroScreneko>& c);

    bool isConsent = false;                      // this screen manages the consent panel
    engine::Ref<engine::GameObject> consentObj;  // the consent panel
    engine::Ref<engine::GameObject> consentNext; // shown in the panel's place once consent is given
    bool sleepTime_On = false;                   // keep the screen from dimming and sleeping

    void OnEnable() override;
};
