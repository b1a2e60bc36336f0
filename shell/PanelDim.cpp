/*
 * Drives the dim picture's opacity from the state of the panel. Each LateUpdate decides whether
 * the dim is wanted, moves level_ one step towards 1 or 0, and writes the scaled alpha. A reversal
 * midway therefore continues from the current level without a jump.
 */
#include "shell/PanelDim.h"

#include "engine/AnimationController.h"
#include "engine/Engine.h"
#include "engine/components/Animator.h"
#include "engine/components/Image.h"

#include <algorithm>

void PanelDim::Describe(engine::ClassBuilder<PanelDim>& c) {
    c.field("panel", &PanelDim::panel)
        .field("dim", &PanelDim::dim)
        .field("leavingState", &PanelDim::leavingState)
        .field("fadeSeconds", &PanelDim::fadeSeconds);
}

void PanelDim::Start() {
    if (!dim.live()) return;
    // Must be read before the LateUpdate call below, which overwrites the alpha with a scaled one.
    if (auto* image = dim->GetComponent<engine::Image>()) fullAlpha_ = image->color.a;
    level_ = 0;
    LateUpdate();
}

void PanelDim::LateUpdate() {
    if (!dim.live()) return;
    bool wanted = panel.live() && panel->activeInHierarchy();
    if (wanted)
        if (auto* animator = panel->GetComponent<engine::Animator>())
            if (const engine::AnimationState* state = animator->currentState())
                wanted = state->name != leavingState;
    // A 0.05 s frame with fadeSeconds 0.25 gives a step of 0.2, so a full fade takes five such
    // frames.
    const float step = fadeSeconds > 0 ? engine::engine().deltaTime() / fadeSeconds : 1.f;
    level_ = std::clamp(level_ + (wanted ? step : -step), 0.f, 1.f);
    if (auto* image = dim->GetComponent<engine::Image>()) image->color.a = fullAlpha_ * level_;
    const bool on = level_ > 0;
    if (dim->activeSelf() != on) dim->SetActive(on);
}
