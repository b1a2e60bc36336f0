/*
 * Matches rings to buttons by slot index on each late update. The colour ring is chosen by
 * comparing each button's colour id with the controller's selected one, the mask rings by looking
 * up each button's mask id among the selected frame masks. The two query methods read the rings'
 * state back from the scene, so they report what is displayed rather than a stored copy.
 */
#include "core/SelectionMarks.h"

#include "core/Controller.h"
#include "core/DiyFrameMaskController.h"
#include "core/LevelGenerator.h"
#include "core/SelectColorController.h"
#include "core/SelectMaskController.h"

#include <algorithm>

namespace {

bool shown(const engine::Ref<engine::GameObject>& obj) {
    return obj.live() && obj->activeInHierarchy();
}

} // namespace

void SelectionMarks::Describe(engine::ClassBuilder<SelectionMarks>& c) {
    c.field("controller", &SelectionMarks::controller)
        .field("levelGenerator", &SelectionMarks::levelGenerator)
        .field("colorRings", &SelectionMarks::colorRings)
        .field("maskRings", &SelectionMarks::maskRings);
}

void SelectionMarks::show(engine::GameObject* ring, engine::GameObject* slot, bool on) {
    if (!ring) return;
    // The position is refreshed on each call while the ring is on, so it follows a button that
    // moves after being selected.
    if (on && slot) ring->setWorldPosition(slot->worldPosition());
    // Only a change switches the ring, so its entrance plays once per selection.
    if (ring->activeSelf() != on) ring->SetActive(on);
}

void SelectionMarks::LateUpdate() {
    // Without both objects the rings stay as they were last set.
    if (!controller.live() || !levelGenerator.live()) return;
    const LevelGenerator& generator = *levelGenerator;

    const auto& colourSlots = generator.SelectColorBtnArry;
    for (std::size_t k = 0; k < colorRings.size(); ++k) {
        engine::GameObject* slot =
            k < colourSlots.size() && shown(colourSlots[k]) ? colourSlots[k].get() : nullptr;
        // A colour button keeps its id on its first child, whereas a mask button carries it on the
        // slot object itself.
        engine::GameObject* swatch = slot ? slot->child(0) : nullptr;
        auto* id = swatch ? swatch->GetComponent<SelectColorController>() : nullptr;
        show(colorRings[k].get(), slot, id && id->selectColorId == controller->RunTimeSelectedColorIndex);
    }

    // Several masks can be selected at once, so their ids are gathered before the slots are
    // compared; frames no longer live are passed over.
    std::vector<int> selected;
    for (const auto& frame : controller->FrameMaskApplyObjlist)
        if (frame.live())
            if (auto* mask = frame->GetComponent<DiyFrameMaskController>())
                selected.push_back(mask->DiyFrameMaskId);
    const auto& maskSlots = generator.SelectFramMaskBtnArry;
    for (std::size_t k = 0; k < maskRings.size(); ++k) {
        // A hidden or absent button gives a null slot, hence no id, and its ring goes dark.
        engine::GameObject* slot = k < maskSlots.size() && shown(maskSlots[k]) ? maskSlots[k].get() : nullptr;
        auto* id = slot ? slot->GetComponent<SelectMaskController>() : nullptr;
        const bool lit =
            id && std::find(selected.begin(), selected.end(), id->SelectMaskId) != selected.end();
        show(maskRings[k].get(), slot, lit);
    }
}

int SelectionMarks::ringedColorSlot() const {
    // The lowest slot wins if more than one ring shows.
    for (std::size_t k = 0; k < colorRings.size(); ++k)
        if (shown(colorRings[k])) return static_cast<int>(k);
    return -1;
}

std::vector<bool> SelectionMarks::litMaskSlots() const {
    std::vector<bool> out;
    if (!levelGenerator.live()) return out;
    const auto& maskSlots = levelGenerator->SelectFramMaskBtnArry;
    // Hidden buttons add no entry, so the result is indexed by shown buttons, not by slot. If
    // slots 0 and 2 are shown and only ring 2 is lit, the result is {false, true}.
    for (std::size_t k = 0; k < maskSlots.size(); ++k)
        if (shown(maskSlots[k])) out.push_back(k < maskRings.size() && shown(maskRings[k]));
    return out;
}
