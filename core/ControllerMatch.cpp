// A dip's layer and record, the check of the record against the recipe a tenth of a second
// later, the end of the level, and the reset button.

#include "core/Controller.h"

#include "base/Log.h"
#include "core/DipperMotion.h"
#include "core/DiyFrameMaskController.h"
#include "core/GamePlayRegistry.h"
#include "core/SelectMaskController.h"
#include "engine/Engine.h"
#include "engine/components/Animator.h"

#include <algorithm>
#include <array>

namespace {

constexpr float checkDelay = 0.1f;         // seconds after the paint step
constexpr float levelCompleteDelay = 2.0f; // seconds after the last right check
constexpr float layersGoneDelay = 0.5f;    // seconds after a reset

// One layer: a colour id and three mask slots, at one position of four parallel lists.
using Layer = std::array<int, 4>;

struct Lists {
    std::array<std::vector<int>*, 4> of;

    std::size_t size() const {
        std::size_t n = of[0]->size();
        for (auto* l : of)
            n = std::min(n, l->size());
        return n;
    }
    Layer at(std::size_t k) const { return {(*of[0])[k], (*of[1])[k], (*of[2])[k], (*of[3])[k]}; }
    void erase(std::size_t k) {
        for (auto* l : of)
            l->erase(l->begin() + static_cast<std::ptrdiff_t>(k));
    }
    void assignSingle(const Layer& layer) {
        for (std::size_t s = 0; s < 4; ++s)
            *of[s] = {layer[s]};
    }
    void clear() {
        for (auto* l : of)
            l->clear();
    }
};

bool allPresent(const IntList& a, const IntList& b, const IntList& c, const IntList& d) {
    return a && b && c && d;
}

} // namespace

void Controller::DipColorApply() {
    const auto colourAt = static_cast<std::size_t>(RunTimeSelectedColorIndex);
    currentSelectedColor = RunTimeSelectedColorIndex >= 0 && colourAt < colorList.size()
                               ? colorList[colourAt]
                               : engine::Color::white();

    // One carrier per selected mask, in selection order: that order fills the record's slots.
    for (auto& frame : FrameMaskApplyObjlist) {
        auto* mask = frame ? frame->GetComponent<DiyFrameMaskController>() : nullptr;
        if (!mask) continue;
        const int id = mask->DiyFrameMaskId;
        std::shared_ptr<engine::Sprite> stencil;
        if (id >= 0 && static_cast<std::size_t>(id) < maskList.size())
            stencil = maskList[static_cast<std::size_t>(id)];
        currentSelectedMaskSprite = stencil;
        SpawnMaskObj(MainBallHolder.get(), stencil, id);
    }

    const std::size_t layersBefore = colorObjectslist.size();
    if (MaskeApplyObjlist.empty()) {
        SpawNewColorShapeObject(currentSelectedColor, true);
        Dip_MaskList_One->push_back(-1);
        Dip_MaskList_Two->push_back(-1);
        Dip_MaskList_Three->push_back(-1);
    } else {
        SpawNewColorShapeObject(currentSelectedColor, false);
        // Without a new layer the pass only records the masks; it never cuts an older layer.
        engine::GameObject* newest =
            colorObjectslist.size() > layersBefore ? colorObjectslist.back().get() : nullptr;
        ApplyMask(newest, MaskeApplyObjlist);
    }

    Invoke("CompareIfMatched", checkDelay);
    Invoke("DebugDipLevelData", checkDelay);
}

void Controller::DipBallApply_MaskDataSaveFun(
    const std::vector<engine::Ref<engine::GameObject>>& Pr_maskImageLIST) {
    if (Pr_maskImageLIST.empty()) return;
    auto idOf = [&](std::size_t k) {
        if (k >= Pr_maskImageLIST.size() || !Pr_maskImageLIST[k]) return -1;
        auto* id = Pr_maskImageLIST[k]->GetComponent<SelectMaskController>();
        return id ? id->SelectMaskId : -1;
    };
    Dip_MaskList_One->push_back(idOf(0));
    Dip_MaskList_Two->push_back(idOf(1));
    Dip_MaskList_Three->push_back(idOf(2));
}

void Controller::setResetButtonPulse(bool on) {
    if (!resetBttn) return;
    if (auto* animator = resetBttn->GetComponent<engine::Animator>()) animator->setEnabled(on);
}

void Controller::CompareIfMatched() {
    if (!allPresent(Dip_ColorList, Dip_MaskList_One, Dip_MaskList_Two, Dip_MaskList_Three) ||
        !allPresent(Ref_ColorList, Ref_MaskList_One, Ref_MaskList_Two, Ref_MaskList_Three))
        return;
    Lists record{
        {Dip_ColorList.get(), Dip_MaskList_One.get(), Dip_MaskList_Two.get(), Dip_MaskList_Three.get()}};
    const Lists recipe{
        {Ref_ColorList.get(), Ref_MaskList_One.get(), Ref_MaskList_Two.get(), Ref_MaskList_Three.get()}};

    const int k = i;
    // A dip painted after the last layer matched, before the game-over flag stops dips.
    if (k < 0 || static_cast<std::size_t>(k) >= recipe.size()) return;
    const auto at = static_cast<std::size_t>(k);
    if (record.size() <= at) {
        engine::log::info("Controller: no dip recorded at ", k, ", nothing to check");
        return;
    }

    if (record.at(at) == recipe.at(at)) {
        // The record has gone out of step: it starts over from the recipe's bottom layer.
        if (record.at(0) == recipe.at(at)) {
            record.assignSingle(recipe.at(0));
            i = 0;
        }
        setResetButtonPulse(false);
        if (static_cast<std::size_t>(i) + 1 == recipe.size()) {
            if (GamePlayRegistry::current) GamePlayRegistry::current->MarkLevelWon();
            Invoke("ShowLevelComplete", levelCompleteDelay);
            // The finished shape shows as it is: the masks' hatched previews leave now, not at
            // the end of the dipper's bounce.
            shapeFinished = true;
            RemoveAll_DiyFrameMaskPref();
        }
        i += 1;
        rightChecks += 1;
        engine::log::info("Controller: right dip, i = ", i);
    } else {
        // The layer below the wrong one goes; the wrong one stays and is what the next check sees.
        if (k == 0) {
            record.erase(0);
            i = 0;
        } else {
            record.erase(at - 1);
            i = k - 1;
        }
        setResetButtonPulse(true);
        wrongChecks += 1;
        engine::log::info("Controller: wrong dip, i = ", i);
    }
}

void Controller::DebugDipLevelData() {
    if (!allPresent(Dip_ColorList, Dip_MaskList_One, Dip_MaskList_Two, Dip_MaskList_Three)) return;
    const Lists record{
        {Dip_ColorList.get(), Dip_MaskList_One.get(), Dip_MaskList_Two.get(), Dip_MaskList_Three.get()}};
    for (std::size_t k = 0; k < record.size(); ++k) {
        const Layer l = record.at(k);
        engine::log::info(l[0], " : ", l[1], " | ", l[2], " | ", l[3]);
    }
}

void Controller::ShowLevelComplete() {
    if (mainScoreObj) mainScoreObj->SetActive(false);
    GamePlayRegistry* manager = GamePlayRegistry::current.get();
    if (!manager) return;
    if (manager->mainCanvas)
        if (auto* animator = manager->mainCanvas->GetComponent<engine::Animator>())
            animator->SetTrigger("Out");
    manager->SetGameOver();
}

void Controller::resetLevel() {
    if (GamePlayRegistry::current && GamePlayRegistry::current->resetBttn) {
        engine::GameObject* button = GamePlayRegistry::current->resetBttn.get();
        if (auto* animator = button->GetComponent<engine::Animator>()) animator->setEnabled(false);
        button->setLocalScale({1, 1, 1});
    }

    if (allPresent(Dip_ColorList, Dip_MaskList_One, Dip_MaskList_Two, Dip_MaskList_Three)) {
        Lists record{
            {Dip_ColorList.get(), Dip_MaskList_One.get(), Dip_MaskList_Two.get(), Dip_MaskList_Three.get()}};
        record.clear();
    }
    i = 0;

    if (MainBallHolder_Parent)
        if (auto* dip = MainBallHolder_Parent->GetComponent<DipperMotion>()) {
            dip->HideDripingParticles();
            dip->MoveOutFromScreen();
        }
    // Only the layers standing now go: a dip that lands in the half second before they do keeps
    // its layer, as the record keeps its entry.
    if (MainBallHolder)
        for (std::size_t k = 0; k < MainBallHolder->childCount(); ++k)
            layersToRemove.emplace_back(MainBallHolder->child(k));
    Invoke("RemoveColor_ChildObj", layersGoneDelay);
    RemoveAll_DiyFrameMaskPref();
}

void Controller::RemoveColor_ChildObj() {
    for (auto& layer : layersToRemove)
        if (layer) engine::Destroy(layer.get());
    layersToRemove.clear();
}
