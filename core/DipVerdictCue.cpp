/*
 * Turns changes in the controller's two check counters into animator triggers and a timed label.
 * Start takes the present counts as the baseline, so earlier checks raise no cue, and LateUpdate
 * then compares and stores them on each run. Several checks of one kind between two updates
 * therefore give one cue.
 */
#include "core/DipVerdictCue.h"

#include "core/Controller.h"
#include "engine/AnimationController.h"
#include "engine/components/Animator.h"

namespace {

engine::Animator* animatorOf(const engine::Ref<engine::GameObject>& obj) {
    return obj.live() ? obj->GetComponent<engine::Animator>() : nullptr;
}

} // namespace

void DipVerdictCue::Describe(engine::ClassBuilder<DipVerdictCue>& c) {
    c.field("controller", &DipVerdictCue::controller)
        .field("outline", &DipVerdictCue::outline)
        .field("notQuite", &DipVerdictCue::notQuite)
        .field("notQuiteSeconds", &DipVerdictCue::notQuiteSeconds)
        .op("HideNotQuite", &DipVerdictCue::HideNotQuite);
}

void DipVerdictCue::Start() {
    if (controller.live()) {
        seenRight_ = controller->rightChecks;
        seenWrong_ = controller->wrongChecks;
    }
}

void DipVerdictCue::LateUpdate() {
    if (!controller.live()) return;
    if (controller->wrongChecks != seenWrong_) {
        seenWrong_ = controller->wrongChecks;
        if (auto* a = animatorOf(outline)) a->SetTrigger("Wrong");
        if (notQuite.live()) {
            // Shown afresh, so its entrance plays again for a second wrong dip.
            notQuite->SetActive(false);
            notQuite->SetActive(true);
        }
        // Drops the hide still pending from an earlier wrong dip. With one second set, wrong
        // verdicts at 0 and 0.6 hide the label at 1.6 rather than at 1.0.
        CancelInvoke("HideNotQuite");
        Invoke("HideNotQuite", notQuiteSeconds);
    }
    if (controller->rightChecks != seenRight_) {
        seenRight_ = controller->rightChecks;
        if (auto* a = animatorOf(outline)) a->SetTrigger("Right");
    }
}

void DipVerdictCue::HideNotQuite() {
    if (notQuite.live()) notQuite->SetActive(false);
}

bool DipVerdictCue::notQuiteShown() const {
    return notQuite.live() && notQuite->activeInHierarchy();
}

// Reads the state the animator is in, not the counters, so a trigger it has not yet acted on does
// not show here.
std::string DipVerdictCue::outlineShowing() const {
    const engine::Animator* a = animatorOf(outline);
    const engine::AnimationState* state = a ? a->currentState() : nullptr;
    if (!state) return {};
    if (state->name == "Wrong") return "wrong";
    if (state->name == "Right") return "right";
    return {};
}
