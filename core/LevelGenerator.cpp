/*
 * Draws a level's colours and mask shapes at random, puts them on the buttons and turns them into
 * a painted reference recipe. Awake fixes levelNumber and fills NumberOfColorIDlist and
 * NumberOFMaskIdlist; Start schedules GenerateLevel, which picks its layers from those two lists.
 * Colour ids index ballLayersColorList and mask ids index the per-mask lists, so an id means the
 * same on a button, in the recipe and in a stencil lookup. The recipe grows in four parallel Ref_
 * lists, which go to the controller at the end.
 */
#include "core/LevelGenerator.h"

#include "base/Log.h"
#include "core/BucketMotion.h"
#include "core/Controller.h"
#include "core/GamePlayRegistry.h"
#include "core/Progress.h"
#include "core/SelectColorController.h"
#include "core/SelectMaskController.h"
#include "core/StencilMask.h"
#include "engine/Engine.h"
#include "engine/components/Image.h"
#include "engine/components/ParticleSystem.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text.h"
#include "platform/Services.h"

#include <algorithm>
#include <string>

// The op's name is the same string that Start passes to Invoke, so a rename has to cover both.
void LevelGenerator::Describe(engine::ClassBuilder<LevelGenerator>& c) {
    c.field("maskList", &LevelGenerator::maskList)
        .field("fram_maskList", &LevelGenerator::fram_maskList)
        .field("UI_FrameMasklist", &LevelGenerator::UI_FrameMasklist)
        .field("ballLayersColorList", &LevelGenerator::ballLayersColorList)
        .field("SelectColorBtnArry", &LevelGenerator::SelectColorBtnArry)
        .field("SelectFramMaskBtnArry", &LevelGenerator::SelectFramMaskBtnArry)
        .field("levelNumberShowText", &LevelGenerator::levelNumberShowText)
        .field("BucketObj", &LevelGenerator::BucketObj)
        .field("controllerScript", &LevelGenerator::controllerScript)
        .op("GenerateLevel", &LevelGenerator::GenerateLevel);
}

// levelNumber has to be settled before the draw at the end, because the number of masks depends on
// it.
void LevelGenerator::Awake() {
    if (platform::services().prefs) {
        levelNumber = Progress::StartLevel();
    } else {
        engine::log::info("LevelGenerator: no preference store, building level 1");
        levelNumber = 1;
    }
    if (GamePlayRegistry::current) GamePlayRegistry::current->UpdateLevelText();
    Init_ColorAndFrameMask_AtUi();
}

void LevelGenerator::Start() {
    controller =
        GamePlayRegistry::current ? GamePlayRegistry::current->controller_Script : engine::Ref<Controller>();
    // The recipe needs both the controller fetched just above and the ids drawn in Awake.
    Invoke("GenerateLevel", 0.5f);
}

// ---- The level's colours and masks ---------------------------------------------------------------

int LevelGenerator::GetNumberOfUseMaskShapes_LevelWise() {
    // Masks by level: none on 1, one on 2 to 5, two on 6 to 10, three from 11 on. GenerateLevel
    // picks its branch by how many were really drawn, which can be fewer.
    if (levelNumber == 1) return 0;
    if (levelNumber >= 2 && levelNumber <= 5) return 1;
    if (levelNumber >= 6 && levelNumber <= 10) return 2;
    if (levelNumber >= 11) return 3;
    return 2; // level 0 or below; the store never holds one
}

int LevelGenerator::GetNumberOfUseColor_LevelWise() {
    return 4;
}

int LevelGenerator::GetRandomNumberOfMasklimit() {
    return 16;
}

// Draws until it hits a number not yet in RnumberSavelist, then records it there. The caller
// clears that list to begin a new series and keeps to one range within it: with range 4 and 0, 2,
// 3 saved, only 1 can end the loop. A refused draw returns 0 without recording it.
int LevelGenerator::GetRandomNumber_WithoutDuplicate(int range) {
    // The caller never asks for more numbers in one series than the range holds; refuse rather
    // than draw for ever if it did.
    if (range <= 0 || RnumberSavelist.size() >= static_cast<std::size_t>(range)) {
        engine::log::info("LevelGenerator: no number left to draw below ", range);
        return 0;
    }
    auto& random = engine::engine().random();
    int r = random.range(0, range);
    while (std::find(RnumberSavelist.begin(), RnumberSavelist.end(), r) != RnumberSavelist.end())
        r = random.range(0, range);
    RnumberSavelist.push_back(r);
    return r;
}

// Mask ids run over every per-mask list at once; a scene whose lists are shorter than the limit
// gets ids only within them, so no mask lacks a stencil, an icon or a frame mask.
int LevelGenerator::usableMaskIds() {
    // The shortest list sets the limit: 20 stencils, 12 icons and 14 frame masks give 12, so ids
    // run from 0 to 11.
    std::size_t n = static_cast<std::size_t>(GetRandomNumberOfMasklimit());
    n = std::min({n, maskList.size(), UI_FrameMasklist.size()});
    if (controllerScript) n = std::min(n, controllerScript->FrameMaskPrefabslist.size());
    return static_cast<int>(n);
}

// Runs two separate series of draws, colours first and then masks. Each series is cut down to what
// the scene can supply before its loop starts, so the draw without duplicates is never asked for
// more numbers than exist.
void LevelGenerator::Init_ColorAndFrameMask_AtUi() {
    int masks = GetNumberOfUseMaskShapes_LevelWise();

    RnumberSavelist.clear();
    NumberOfColorIDlist.clear();
    const int paletteSize = static_cast<int>(ballLayersColorList.size());
    int colours = GetNumberOfUseColor_LevelWise();
    if (paletteSize < colours) {
        engine::log::info("LevelGenerator: the palette holds ", paletteSize, " colours, a level needs ",
                          colours);
        colours = paletteSize;
    }
    // s is the button slot and c the palette index. The list keeps slot order, so entry s is the
    // colour offered by button s.
    for (int s = 0; s < colours; ++s) {
        const int c = GetRandomNumber_WithoutDuplicate(paletteSize);
        ShowColor_AtUiBtn_AndSetColorId(s, c);
        NumberOfColorIDlist.push_back(c);
    }

    if (!NumberOfColorIDlist.empty()) {
        // The bucket starts with one of the level's own colours, not just any palette entry, so it
        // matches one of the drawn ids.
        const int b = engine::engine().random().range(0, static_cast<int>(NumberOfColorIDlist.size()));
        const int start = NumberOfColorIDlist[static_cast<std::size_t>(b)];
        ShowBucketColor(start, false);
        // Before any colour button is pressed, a dip paints the bucket's colour.
        if (controllerScript) controllerScript->RunTimeSelectedColorIndex = start;
    }

    // A new series: without this clear, the colour ids would count as used mask ids, and colours 0
    // to 3 would rule out masks 0 to 3.
    RnumberSavelist.clear();
    NumberOFMaskIdlist.clear();
    const int limit = usableMaskIds();
    if (limit < masks) {
        engine::log::info("LevelGenerator: only ", limit, " mask shapes in the scene, level ", levelNumber,
                          " needs ", masks);
        masks = limit;
    }
    for (int s = 0; s < masks; ++s) {
        const int m = GetRandomNumber_WithoutDuplicate(limit);
        ShowMaskShapes_FramAndID_ToUiMaskBtn(s, m);
        NumberOFMaskIdlist.push_back(m);
    }
    // Comes last because it walks the mask ids drawn just above.
    prepareLevelMasks();
}

void LevelGenerator::prepareLevelMasks() const {
    auto& preparer = engine::engine().preparer();
    auto prepare = [&](const std::vector<std::shared_ptr<engine::Sprite>>& list, int id,
                       engine::TexturePreparer::Then then = {}) {
        // An id outside a list or an empty entry is skipped here, so the calls below can pass each
        // mask id to lists of different lengths.
        if (id >= 0 && static_cast<std::size_t>(id) < list.size() && list[static_cast<std::size_t>(id)])
            preparer.prepare(list[static_cast<std::size_t>(id)]->texture, std::move(then));
    };
    // A stencil is cut with in its prepared form, made once per stencil: ahead as well.
    auto prepared = [](const std::shared_ptr<engine::Texture>& t) { StencilMask::of(t); };
    // Only the two stencil lists get the extra step that makes the cutting form; icons and frame
    // masks are merely shown. The controller has its own maskList, whose stencils are readied
    // separately from this component's.
    for (int m : NumberOFMaskIdlist) {
        prepare(maskList, m, prepared);
        prepare(UI_FrameMasklist, m);
        prepare(fram_maskList, m);
        if (!controllerScript) continue;
        prepare(controllerScript->maskList, m, prepared);
        const auto& frames = controllerScript->FrameMaskPrefabslist;
        if (m < 0 || static_cast<std::size_t>(m) >= frames.size() || !frames[static_cast<std::size_t>(m)])
            continue;
        if (auto* r = frames[static_cast<std::size_t>(m)]->GetComponent<engine::SpriteRenderer>();
            r && r->sprite)
            preparer.prepare(r->sprite->texture);
    }
}

// The picture and the id sit on the slot's first child, while the slot itself is what gets
// switched on. That happens last, once the button already carries its colour and id.
void LevelGenerator::ShowColor_AtUiBtn_AndSetColorId(int numberOfColorUseIndex, int colorId) {
    if (numberOfColorUseIndex < 0 ||
        static_cast<std::size_t>(numberOfColorUseIndex) >= SelectColorBtnArry.size()) {
        engine::log::info("LevelGenerator: no colour button slot ", numberOfColorUseIndex);
        return;
    }
    engine::GameObject* slot = SelectColorBtnArry[static_cast<std::size_t>(numberOfColorUseIndex)].get();
    if (!slot) return;
    if (engine::GameObject* pressable = slot->child(0)) {
        if (auto* image = pressable->GetComponent<engine::Image>()) image->color = paletteColor(colorId);
        if (auto* id = pressable->GetComponent<SelectColorController>()) id->selectColorId = colorId;
    }
    slot->SetActive(true);
}

// Unlike a colour slot, a mask slot carries its image and id itself. An id without an icon leaves
// the old sprite in place but is still stored.
void LevelGenerator::ShowMaskShapes_FramAndID_ToUiMaskBtn(int numberOfMaskIndex, int MaskFramId) {
    if (numberOfMaskIndex < 0 ||
        static_cast<std::size_t>(numberOfMaskIndex) >= SelectFramMaskBtnArry.size()) {
        engine::log::info("LevelGenerator: no mask button slot ", numberOfMaskIndex);
        return;
    }
    engine::GameObject* slot = SelectFramMaskBtnArry[static_cast<std::size_t>(numberOfMaskIndex)].get();
    if (!slot) return;
    if (auto* image = slot->GetComponent<engine::Image>())
        if (MaskFramId >= 0 && static_cast<std::size_t>(MaskFramId) < UI_FrameMasklist.size())
            image->sprite = UI_FrameMasklist[static_cast<std::size_t>(MaskFramId)];
    if (auto* id = slot->GetComponent<SelectMaskController>()) id->SelectMaskId = MaskFramId;
    slot->SetActive(true);
}

// Tints the bucket, its effect and the main shape's effect alike. The effects are found by child
// position, so reordering those children in the scene would make the tint miss them. Missing
// objects are passed over one by one. The bucket's scale reaction runs only for a button press,
// not for the starting colour.
void LevelGenerator::ShowBucketColor(int colorId, bool IsfromUiBtn) {
    const engine::Color colour = paletteColor(colorId);
    if (BucketObj) {
        if (auto* paint = BucketObj->GetComponent<engine::SpriteRenderer>()) paint->color = colour;
        if (engine::GameObject* effect = BucketObj->child(2))
            if (auto* particles = effect->GetComponent<engine::ParticleSystem>())
                particles->startColor = colour;
    }
    if (GamePlayRegistry::current && GamePlayRegistry::current->mainShape)
        if (engine::GameObject* holder = GamePlayRegistry::current->mainShape->child(2))
            if (engine::GameObject* effect = holder->child(0))
                if (auto* particles = effect->GetComponent<engine::ParticleSystem>())
                    particles->startColor = colour;
    if (IsfromUiBtn && BucketObj && BucketObj->parent())
        if (auto* bucket = BucketObj->parent()->GetComponent<BucketMotion>())
            bucket->LocalScalOnChangeColor();
}

// ---- The recipe ----------------------------------------------------------------------------------

int LevelGenerator::pickIndex(std::size_t count) {
    // The count must be above 0, since an empty list has no valid index; callers check for
    // emptiness first.
    return engine::engine().random().range(0, static_cast<int>(count));
}

// An id outside the palette gives white rather than failing.
engine::Color LevelGenerator::paletteColor(int colorId) const {
    if (colorId < 0 || static_cast<std::size_t>(colorId) >= ballLayersColorList.size())
        return engine::Color::white();
    return ballLayersColorList[static_cast<std::size_t>(colorId)];
}

std::shared_ptr<engine::Sprite> LevelGenerator::stencilOf(int maskId) const {
    if (maskId < 0 || static_cast<std::size_t>(maskId) >= maskList.size()) return nullptr;
    return maskList[static_cast<std::size_t>(maskId)];
}

// All four lists grow together, so index i describes one layer in each; -1 stands for no mask. A
// level 2 recipe with bottom colour 3, then colour 1 through mask 5, gives colours {3, 1}, first
// masks {-1, 5}, and {-1, -1} in the other two.
void LevelGenerator::appendRecipeLayer(int colorId, int maskOne, int maskTwo, int maskThree) {
    Ref_ColorList->push_back(colorId);
    Ref_MaskList_One->push_back(maskOne);
    Ref_MaskList_Two->push_back(maskTwo);
    Ref_MaskList_Three->push_back(maskThree);
}

void LevelGenerator::GenerateLevel() {
    if (!controller) {
        engine::log::info("LevelGenerator: no painting controller, the level is not generated");
        return;
    }
    RefImage_ColorIDlist.clear();
    RefImage_maskIdlist.clear();
    // Counted once up front, because the masked steps below remove ids from the list as they go.
    const int masks = static_cast<int>(NumberOFMaskIdlist.size());

    if (NumberOfColorIDlist.empty()) {
        engine::log::info("LevelGenerator: no colours to build a recipe from");
    } else if (masks == 0) {
        const int c = NumberOfColorIDlist[static_cast<std::size_t>(pickIndex(NumberOfColorIDlist.size()))];
        controller->SelectColor_GL(paletteColor(c));
        RefImage_ColorIDlist.push_back(std::to_string(c));
        appendRecipeLayer(c, -1, -1, -1);
        RefImage_maskIdlist.push_back("-1");
    } else {
        // The bottom layer is never masked.
        const auto bottom = NumberOfColorIDlist.begin() + pickIndex(NumberOfColorIDlist.size());
        // The id is copied out before the erase, which invalidates the iterator. Removing it keeps
        // the bottom colour from returning in a masked layer, where it could not be told from the
        // layer beneath.
        const int c0 = *bottom;
        controller->SelectColor_GL(paletteColor(c0));
        NumberOfColorIDlist.erase(bottom);
        appendRecipeLayer(c0, -1, -1, -1);

        if (masks == 1) {
            if (!NumberOfColorIDlist.empty()) {
                const int c =
                    NumberOfColorIDlist[static_cast<std::size_t>(pickIndex(NumberOfColorIDlist.size()))];
                controller->SelectColor_GL(paletteColor(c));
                const int m = NumberOFMaskIdlist[0];
                controller->SelectMaske_GL(stencilOf(m));
                // In the masked branches the RefImage lists hold the masked layers only; the
                // bottom layer appears just in the Ref_ lists.
                RefImage_ColorIDlist.push_back(std::to_string(c));
                RefImage_maskIdlist.push_back(std::to_string(m));
                appendRecipeLayer(c, m, -1, -1);
            }
        } else if (masks == 2) {
            NumberOFTwoColorCombinationSet();
        } else {
            NumberOF_ThreeColor_CombinationSet();
        }
    }

    // Reached on every branch, so the controller gets the lists even when there were no colours
    // and nothing was added.
    controller->FetchLists_Refs(Ref_ColorList, Ref_MaskList_One, Ref_MaskList_Two, Ref_MaskList_Three);
}

// Paints one masked layer from a random remaining colour and mask, and removes both so that no
// later layer repeats either. The colour is selected before the stencil, as in GenerateLevel. With
// either list empty it does nothing, which also keeps pickIndex from a count of 0.
void LevelGenerator::maskedLayerStep() {
    if (NumberOfColorIDlist.empty() || NumberOFMaskIdlist.empty()) return;
    const auto colour = NumberOfColorIDlist.begin() + pickIndex(NumberOfColorIDlist.size());
    const int c = *colour;
    controller->SelectColor_GL(paletteColor(c));
    NumberOfColorIDlist.erase(colour);

    const auto mask = NumberOFMaskIdlist.begin() + pickIndex(NumberOFMaskIdlist.size());
    const int m = *mask;
    controller->SelectMaske_GL(stencilOf(m));
    NumberOFMaskIdlist.erase(mask);

    RefImage_ColorIDlist.push_back(std::to_string(c));
    RefImage_maskIdlist.push_back(std::to_string(m));
    appendRecipeLayer(c, m, -1, -1);
}

// The bound shrinks with each step: k = 0 meets size 3, k = 1 meets size 2, and k = 2 meets size 1
// and stops. One colour is left over, a button colour the recipe doesn't use.
void LevelGenerator::NumberOFTwoColorCombinationSet() {
    engine::log::info("LevelGenerator: ", NumberOFMaskIdlist.size(), " masks, two masked layers");
    // With the three colours left after the bottom layer this runs exactly twice.
    for (std::size_t k = 0; k < NumberOfColorIDlist.size(); ++k)
        maskedLayerStep();
}

void LevelGenerator::NumberOF_ThreeColor_CombinationSet() {
    engine::log::info("LevelGenerator: ", NumberOFMaskIdlist.size(), " masks, three masked layers");
    // The size is fixed before the loop because each step shortens the list; tested live, three
    // colours would give only two passes. Four colours thus make four layers, one plain and three
    // masked.
    const std::size_t passes = NumberOfColorIDlist.size();
    for (std::size_t pass = 0; pass < passes; ++pass) {
        engine::log::info("LevelGenerator: masked layer pass ", pass);
        maskedLayerStep();
    }
}
