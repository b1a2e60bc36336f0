#pragma once
// Records the player's consent, from the consent panel's accept button: "Accepted" = 1, so the
// panel stays away from then on, and the ad network starts now that the player has agreed (it
// asks the network nothing before). Hiding the panel and showing the menu are bound beside it.

#include "engine/Component.h"

class ConsentAccept : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<ConsentAccept>& c);

    void AcceptConsent();
};
