#pragma once
// The dim behind a panel: a picture over the whole screen that fades in while the panel shows
// and fades out as the panel leaves (its animator in the leaving state) or hides. It is an object
// of its own beside the panel, so the panel's entrance and exit move and scale only the panel;
// it is switched off once faded out, so it shields nothing then.

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>

class PanelDim : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<PanelDim>& c);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> dim; // carries an Image; its colour's alpha is the full dim
    std::string leavingState = "Out";
    float fadeSeconds = 0.25f;

    void Start() override;
    void LateUpdate() override;

    float level() const { return level_; } // 0 clear to 1 fully dimmed

private:
    float fullAlpha_ = 1;
    float level_ = 0;
};
