// The controller's set-up, the colour and mask selection, the frame masks, and the layers and
// mask carriers of both shapes. The mask pass is in ControllerMaskPass.cpp, the match check and
// the reset in ControllerMatch.cpp.

#include "core/Controller.h"
#include "core/LevelGenerator.h"

#include "base/Log.h"
#include "core/DiyFrameMaskController.h"
#include "core/GamePlayRegistry.h"
#include "core/SelectColorController.h"
#include "core/SelectMaskController.h"
#include "engine/Engine.h"
#include "engine/components/Animator.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/UiSelection.h"

#include <algorithm>

namespace {
// SpawnSelectFrameMaskObj sets this scale on all three axes, replacing whatever scale the template
// carries.
constexpr float frameMaskScale = 0.88f;

// Accepts null because callers pass what a list entry's get() returns, and that may be empty. A
// frame without an Animator is left as it is.
void setIsStart(engine::GameObject* frameMask, bool on) {
    if (!frameMask) return;
    if (auto* animator = frameMask->GetComponent<engine::Animator>()) animator->SetBool("IsStart", on);
}
} // namespace

// Each string is registered separately from the member pointer beside it, so renaming a C++ member
// leaves its registered name as it was.
void Controller::Describe(engine::ClassBuilder<Controller>& c) {
    c.field("MainBallHolder_Parent", &Controller::MainBallHolder_Parent)
        .field("RefBallHolder", &Controller::RefBallHolder)
        .field("MainBallHolder", &Controller::MainBallHolder)
        .field("RefMainballObj", &Controller::RefMainballObj)
        .field("mainBallObj", &Controller::mainBallObj)
        .field("resetBttn", &Controller::resetBttn)
        .field("FrameMaskPrefabslist", &Controller::FrameMaskPrefabslist)
        .field("FrameMaskApplyObjlist", &Controller::FrameMaskApplyObjlist)
        .field("levelGenerator", &Controller::levelGenerator)
        .field("mainScoreObj", &Controller::mainScoreObj)
        .op("SelectColor", &Controller::SelectColor)
        .op("SelectMaske", &Controller::SelectMaske)
        .op("SpawnSelectFrameMaskObj", &Controller::SpawnSelectFrameMaskObj)
        .op("RemoveAll_DiyFrameMaskPref", &Controller::RemoveAll_DiyFrameMaskPref)
        .op("DipColorApply", &Controller::DipColorApply)
        .op("CompareIfMatched", &Controller::CompareIfMatched)
        .op("DebugDipLevelData", &Controller::DebugDipLevelData)
        .op("ShowLevelComplete", &Controller::ShowLevelComplete)
        .op("resetLevel", &Controller::resetLevel)
        .op("RemoveColor_ChildObj", &Controller::RemoveColor_ChildObj);
}

// Takes the masks and the palette from the generator set on the field, before Start replaces that
// field. With no generator set, both lists stay as they were, and dressLayer then finds only the
// colours already in colorList.
void Controller::Awake() {
    if (levelGenerator) {
        maskList = levelGenerator->maskList;
        colorList = levelGenerator->ballLayersColorList;
    }
    AssingingFramePrebas_Id();
}

// From here on the registry's generator counts, not the one Awake read. Without a current registry
// the reference becomes empty, so later users must test it, as SelectColor does.
void Controller::Start() {
    levelGenerator = GamePlayRegistry::current ? GamePlayRegistry::current->levelGenerator_Script
                                               : engine::Ref<LevelGenerator>();
}

// Numbers the frames by their place in the list. An empty slot still uses up its number: with slot
// 1 empty, the frames in slots 0 and 2 get ids 0 and 2. Later erasing shifts places but not ids,
// which is why SelectMaske compares ids.
void Controller::AssingingFramePrebas_Id() {
    for (std::size_t k = 0; k < FrameMaskApplyObjlist.size(); ++k)
        if (FrameMaskApplyObjlist[k])
            if (auto* frame = FrameMaskApplyObjlist[k]->GetComponent<DiyFrameMaskController>())
                frame->DiyFrameMaskId = static_cast<int>(k);
}

// ---- Selection -----------------------------------------------------------------------------------

void Controller::SelectColor() {
    // The operation takes no argument, so the button that was pressed is found through the UI's
    // current selection.
    engine::GameObject* pressed = engine::UiSelection::current();
    auto* button = pressed ? pressed->GetComponent<SelectColorController>() : nullptr;
    if (!button) {
        engine::log::info("Controller: SelectColor without a selected colour button");
        return;
    }
    // The index is kept because SpawNewColorShapeObject later writes it to the dip record.
    RunTimeSelectedColorIndex = button->selectColorId;
    if (levelGenerator) levelGenerator->ShowBucketColor(RunTimeSelectedColorIndex, true);
}

void Controller::SelectMaske() {
    engine::GameObject* pressed = engine::UiSelection::current();
    auto* button = pressed ? pressed->GetComponent<SelectMaskController>() : nullptr;
    if (!button) {
        engine::log::info("Controller: SelectMaske without a selected mask button");
        return;
    }
    // Tested before the index below is written, so a press after the shape is finished leaves the
    // last chosen mask unchanged.
    if (shapeFinished) {
        engine::log::info("Controller: the shape is finished; no mask to choose");
        return;
    }
    // Stays set even when this press turns out to deselect the mask.
    RunTimeSelect_maskeindexID = button->SelectMaskId;

    // A second press of a selected mask deselects it; its object leaves through its own animation.
    bool deselected = false;
    for (std::size_t k = 0; k < FrameMaskApplyObjlist.size(); ++k) {
        engine::GameObject* frame = FrameMaskApplyObjlist[k].get();
        auto* mask = frame ? frame->GetComponent<DiyFrameMaskController>() : nullptr;
        if (!mask || mask->DiyFrameMaskId != RunTimeSelect_maskeindexID) continue;
        setIsStart(frame, false);
        FrameMaskApplyObjlist.erase(FrameMaskApplyObjlist.begin() + static_cast<std::ptrdiff_t>(k));
        deselected = true;
    }
    // The button's mask id serves directly as an index into FrameMaskPrefabslist, so the templates
    // must stand in the order of the ids.
    if (!deselected) SpawnSelectFrameMaskObj(RunTimeSelect_maskeindexID);
}

// Walks the children from last to first, so the newest usable layer answers. The index is
// unsigned, hence the decrement inside the test: three children give 2, 1, 0 and then the loop
// ends.
int Controller::topmostPlayerLayerOrder() const {
    // Layers of a reset go only 0.5 s later and are swept at the end of their frame; one already
    // marked destroyed is no longer the shape's top.
    if (MainBallHolder)
        for (std::size_t k = MainBallHolder->childCount(); k-- > 0;) {
            engine::GameObject* layer = MainBallHolder->child(k);
            if (!layer || layer->isDestroyed()) continue;
            if (auto* sprite = layer->GetComponent<engine::SpriteRenderer>()) return sprite->sortingOrder;
        }
    // No player layer yet (before the first dip, or after a reset): the newest layer of either
    // shape. The next layer gets one more than this, so the frame mask stays above it too.
    return InitColorObj_layerindex - 1;
}

void Controller::SpawnSelectFrameMaskObj(int spawnMaskIndex) {
    // The negative test has to come before the cast, which would turn -1 into a huge index. The
    // last test relies on the two before it to keep the access in range.
    if (spawnMaskIndex < 0 || static_cast<std::size_t>(spawnMaskIndex) >= FrameMaskPrefabslist.size() ||
        !FrameMaskPrefabslist[static_cast<std::size_t>(spawnMaskIndex)]) {
        engine::log::info("Controller: no frame-mask template for mask ", spawnMaskIndex);
        return;
    }
    const engine::GameObject& original = *FrameMaskPrefabslist[static_cast<std::size_t>(spawnMaskIndex)];
    engine::GameObject* frame = engine::Instantiate(original, MainBallHolder_Parent.get());
    // The added 2 leaves room for one more layer beneath the frame. If the layer counter is 6 and
    // the top layer has 5, a template order of 0 becomes 7, and the next layer, at 6, still lies
    // under it.
    if (auto* sprite = frame->GetComponentInChildren<engine::SpriteRenderer>())
        sprite->sortingOrder = sprite->sortingOrder + topmostPlayerLayerOrder() + 2;
    if (auto* mask = frame->GetComponent<DiyFrameMaskController>()) frame->setLocalPosition(mask->StartPos);
    frame->setLocalScale({frameMaskScale, frameMaskScale, frameMaskScale});
    setIsStart(frame, true);
    FrameMaskApplyObjlist.emplace_back(frame);
}

// Nothing is destroyed here; the flag only starts each frame's way out. Because the list is
// emptied at once, a frame still leaving no longer counts as selected, and pressing its mask again
// spawns a new one.
void Controller::RemoveAll_DiyFrameMaskPref() {
    for (auto& frame : FrameMaskApplyObjlist)
        setIsStart(frame.get(), false);
    FrameMaskApplyObjlist.clear();
}

// ---- Player layers -------------------------------------------------------------------------------

void Controller::SpawNewColorShapeObject(engine::Color tempColor, bool isClear) {
    // The record takes RunTimeSelectedColorIndex, not tempColor, so the caller must keep the two
    // in step.
    if (mainBallObj) {
        engine::GameObject* layer = engine::Instantiate(*mainBallObj, MainBallHolder.get());
        if (auto* sprite = layer->GetComponent<engine::SpriteRenderer>()) {
            sprite->color = tempColor;
            // The reference layers draw on the same counter, so no two layers of either shape get
            // the same order from it.
            sprite->sortingOrder = InitColorObj_layerindex;
            // Must follow the colour assignment, since dressLayer looks the colour up on the
            // sprite itself.
            dressLayer(*sprite);
        }
        layer->setLocalPosition({0, 0, 0});
        layer->setLocalScale({1, 1, 1});
        InitColorObj_layerindex += 1;
        colorObjectslist.emplace_back(layer);
    } else {
        engine::log::info("Controller: no player layer template");
    }
    if (isClear) engine::log::info("Controller: unmasked dip");
    // The dip is recorded even without a layer to show it, so the record stays one entry per dip.
    Dip_ColorList->push_back(RunTimeSelectedColorIndex);
}

// Without PosObj the carrier stays where it was created. The SelectMaskController, the same
// component the mask buttons carry, serves here only to hold the applied mask's id.
void Controller::SpawnMaskObj(engine::GameObject* PosObj, std::shared_ptr<engine::Sprite> sprt,
                              int maskidApplied) {
    engine::GameObject* carrier = engine::engine().CreateObject("MaskCarrier");
    if (PosObj) carrier->setWorldPosition(PosObj->worldPosition());
    if (auto* sprite = carrier->AddComponent<engine::SpriteRenderer>()) {
        sprite->sprite = std::move(sprt);
        sprite->color = engine::Color::white();
    }
    if (auto* id = carrier->AddComponent<SelectMaskController>()) id->SelectMaskId = maskidApplied;
    MaskeApplyObjlist.emplace_back(carrier);
}

// Destroy comes before clear, because the list is what leads to the carriers here.
void Controller::RemoveMaskeFromScreen() {
    for (auto& carrier : MaskeApplyObjlist) {
        engine::log::info("Controller: mask carrier removed");
        engine::Destroy(carrier.get());
    }
    MaskeApplyObjlist.clear();
}

// The lookup needs exact equality, so a layer's colour must be an unaltered palette entry. The
// third entry gives id 2; of two equal entries the first one wins. A colour outside the palette
// keeps its plain sprite.
void Controller::dressLayer(engine::SpriteRenderer& layer) {
    if (!patternedLayers) return;
    // The colour's id is its place in the palette, as the symbols and the record have it.
    const auto it = std::find(colorList.begin(), colorList.end(), layer.color);
    if (it == colorList.end()) return;
    layer.sprite = patternedPictures_.of(layer.sprite, static_cast<int>(it - colorList.begin()));
}

// ---- Reference layers ----------------------------------------------------------------------------

void Controller::SelectColor_GL(engine::Color refColor) {
    currentSelectedColor_GL = refColor;
    SpawNewObject_GL(refColor);
}

// A missing template returns before the counter and the list are touched, so no order number is
// used up.
void Controller::SpawNewObject_GL(engine::Color tempColor) {
    if (!RefMainballObj) {
        engine::log::info("Controller: no reference layer template");
        return;
    }
    engine::GameObject* layer = engine::Instantiate(*RefMainballObj, RefBallHolder.get());
    layer->setLocalPosition({0, 0, 0});
    layer->setLocalScale({1, 1, 1});
    if (auto* sprite = layer->GetComponent<engine::SpriteRenderer>()) {
        sprite->color = tempColor;
        sprite->sortingOrder = InitColorObj_layerindex;
        dressLayer(*sprite);
    }
    InitColorObj_layerindex += 1;
    colorObjectslist_GL.emplace_back(layer);
}

// The carrier is spawned first so that it is already in the list handed to ApplyMask_GL. The mask
// goes to the newest reference layer, so SelectColor_GL must have made that layer beforehand; with
// none, null is passed on.
void Controller::SelectMaske_GL(std::shared_ptr<engine::Sprite> maskSpr) {
    currentSelectedMaskSprite_GL = maskSpr;
    SpawnMaskObj_GL(RefBallHolder.get(), std::move(maskSpr));
    engine::GameObject* newest = colorObjectslist_GL.empty() ? nullptr : colorObjectslist_GL.back().get();
    ApplyMask_GL(newest, MaskeApplyObjlist_GL);
}

void Controller::SpawnMaskObj_GL(engine::GameObject* PosObj, std::shared_ptr<engine::Sprite> sprt) {
    engine::GameObject* carrier = engine::engine().CreateObject("RefMaskCarrier");
    if (PosObj) carrier->setWorldPosition(PosObj->worldPosition());
    if (auto* sprite = carrier->AddComponent<engine::SpriteRenderer>()) {
        sprite->sprite = std::move(sprt);
        // Each carrier is placed one order above the one before: with the counter at 3 it gets its
        // starting order plus 3, the next one plus 4. Removing the carriers does not wind the
        // counter back.
        sprite->sortingOrder = sprite->sortingOrder + masksortingorderlayerindex;
        sprite->color = engine::Color::white();
    }
    MaskeApplyObjlist_GL.emplace_back(carrier);
    masksortingorderlayerindex += 1;
}

void Controller::RemoveMaskeFromScreen_GL() {
    for (auto& carrier : MaskeApplyObjlist_GL)
        engine::Destroy(carrier.get());
    MaskeApplyObjlist_GL.clear();
}

// The recipe is taken whole or not at all: one null list leaves all four earlier ones in place.
// Only a missing list is refused; an empty one passes.
void Controller::FetchLists_Refs(IntList Pr_Ref_ColorList, IntList Pr_Ref_MaskList_One,
                                 IntList Pr_Ref_MaskList_Two, IntList Pr_Ref_MaskList_Three) {
    if (!Pr_Ref_ColorList || !Pr_Ref_MaskList_One || !Pr_Ref_MaskList_Two || !Pr_Ref_MaskList_Three) {
        engine::log::info("Controller: a recipe list is missing, the recipe is not taken");
        return;
    }
    Ref_ColorList = std::move(Pr_Ref_ColorList);
    Ref_MaskList_One = std::move(Pr_Ref_MaskList_One);
    Ref_MaskList_Two = std::move(Pr_Ref_MaskList_Two);
    Ref_MaskList_Three = std::move(Pr_Ref_MaskList_Three);
}
