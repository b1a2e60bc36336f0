#pragma once
// Tells the player at once what the check made of a dip: a wrong layer flashes the player's
// shape outline red with a short shake and shows a small "Not quite" label for about a second; a
// right layer flashes the outline green. The outline is an object of its own over the shape, so
// the dipping object itself is never moved. It follows the controller's counts of right and wrong
// checks and changes nothing of the check.

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>

class Controller;

class DipVerdictCue : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<DipVerdictCue>& c);

    engine::Ref<Controller> controller;
    engine::Ref<engine::GameObject> outline;  // its animator takes the triggers "Wrong" and "Right"
    engine::Ref<engine::GameObject> notQuite; // the label, hidden between wrong dips
    float notQuiteSeconds = 1.0f;

    void Start() override;
    void LateUpdate() override;

    void HideNotQuite();

    bool notQuiteShown() const;
    // The verdict the outline is showing: "wrong", "right", or empty when it rests.
    std::string outlineShowing() const;

private:
    int seenRight_ = 0;
    int seenWrong_ = 0;
};
