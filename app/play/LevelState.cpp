/*
 * Takes a snapshot of the level in play by walking from the game's manager to its controller and
 * generator, then copying ids, lists and counts out of them. The small helpers decide which slots
 * count as shown, and both the snapshot and the button lookups use them, so the two agree on what
 * is on offer. The copied values do not follow later changes, while the lookups read the slots
 * afresh through the kept generator pointer.
 */
#include "app/play/LevelState.h"

#include "core/Controller.h"
#include "core/DiyFrameMaskController.h"
#include "core/LevelGenerator.h"
#include "core/SelectColorController.h"
#include "core/SelectMaskController.h"
#include "engine/GameObject.h"
#include "engine/components/SpriteRenderer.h"
#include "flow/GameManager.h"

#include <algorithm>

namespace {

int liveCount(const std::vector<engine::Ref<engine::GameObject>>& list) {
    // Destroyed objects can still have an entry in the list, so its size alone would count too
    // many.
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& r) { return r.live(); }));
}

// The colour button's pressable part is child 0 of its slot; a slot is shown when it is active.
SelectColorController* colourOf(const engine::Ref<engine::GameObject>& slot) {
    if (!slot.live() || !slot->activeSelf() || !slot->child(0)) return nullptr;
    return slot->child(0)->GetComponent<SelectColorController>();
}

// Unlike a colour slot, a mask slot carries its component itself, so no child is looked up.
SelectMaskController* maskOf(const engine::Ref<engine::GameObject>& slot) {
    if (!slot.live() || !slot->activeSelf()) return nullptr;
    return slot->GetComponent<SelectMaskController>();
}

int paletteIndexOf(const LevelGenerator& generator) {
    if (!generator.BucketObj.live()) return -1;
    auto* paint = generator.BucketObj->GetComponent<engine::SpriteRenderer>();
    if (!paint) return -1;
    const auto& palette = generator.ballLayersColorList;
    // The palette index serves as the colour id. If two entries are equal, the first one wins.
    auto it = std::find(palette.begin(), palette.end(), paint->color);
    return it == palette.end() ? -1 : static_cast<int>(it - palette.begin());
}

} // namespace

std::optional<LevelState> LevelState::read() {
    GameManager* manager = GameManager::instance.get();
    // A manager can be destroyed while the pointer to it is not yet null, so both are tested.
    if (!manager || manager->isDestroyed()) return std::nullopt;
    Controller* controller = manager->controller_Script.get();
    LevelGenerator* generator = manager->levelGenerator_Script.get();
    if (!controller || !generator) return std::nullopt;

    LevelState s;
    s.manager = manager;
    s.controller = controller;
    s.generator = generator;
    s.number = generator->levelNumber;
    // Hidden slots are left out, so a position in this list need not be the slot's index: with the
    // first of three slots hidden, entry 0 comes from slot 1.
    for (const auto& slot : generator->SelectColorBtnArry)
        if (auto* c = colourOf(slot)) s.colors.push_back(c->selectColorId);
    for (const auto& slot : generator->SelectFramMaskBtnArry)
        if (auto* m = maskOf(slot)) s.masks.push_back(m->SelectMaskId);
    s.bucket = paletteIndexOf(*generator);
    s.selectedColor = controller->RunTimeSelectedColorIndex;
    for (const auto& frame : controller->FrameMaskApplyObjlist)
        if (frame.live())
            if (auto* mask = frame->GetComponent<DiyFrameMaskController>())
                s.selectedMasks.push_back(mask->DiyFrameMaskId);
    // The recipe is empty while one of its lists is null or empty, which is how recipeReady tells
    // that it is not made yet.
    s.recipe = layersOf(controller->Ref_ColorList, controller->Ref_MaskList_One, controller->Ref_MaskList_Two,
                        controller->Ref_MaskList_Three);
    s.record = layersOf(controller->Dip_ColorList, controller->Dip_MaskList_One, controller->Dip_MaskList_Two,
                        controller->Dip_MaskList_Three);
    s.i = controller->i;
    s.playerLayers = liveCount(controller->colorObjectslist);
    s.referenceLayers = liveCount(controller->colorObjectslist_GL);
    return s;
}

// Gives the object that holds the component, which is the slot's child, not the slot. The
// generator must still be alive, as this pointer dates from read().
engine::GameObject* LevelState::colorButton(int colorId) const {
    if (!generator) return nullptr;
    for (const auto& slot : generator->SelectColorBtnArry)
        if (auto* c = colourOf(slot); c && c->selectColorId == colorId) return c->gameObject();
    return nullptr;
}

engine::GameObject* LevelState::maskButton(int maskId) const {
    if (!generator) return nullptr;
    for (const auto& slot : generator->SelectFramMaskBtnArry)
        if (auto* m = maskOf(slot); m && m->SelectMaskId == maskId) return m->gameObject();
    return nullptr;
}
