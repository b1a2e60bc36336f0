#include "flow/SkipButtonScript.h"

#include "engine/components/Button.h"
#include "flow/GameManager.h"
#include "flow/UI_Manager.h"

namespace {
constexpr int diamondSkipPrice = 200;

void setPressable(const engine::Ref<engine::GameObject>& obj, bool pressable) {
    if (!obj) return;
    if (auto* button = obj->GetComponent<engine::Button>()) button->interactable = pressable;
}
} // namespace

void SkipButtonScript::Describe(engine::ClassBuilder<SkipButtonScript>&) {}

void SkipButtonScript::Start() {
    skipButton_Video = gameObject()->child(0);
    skipButton_SpendDiamonds = gameObject()->child(1);
    gameManager = GameManager::instance;
}

void SkipButtonScript::Update() {
    if (!gameManager || !gameManager->ui_Manager) return;
    const bool canPay = gameManager->ui_Manager->GetDiamonds() >= diamondSkipPrice;
    if (skipButton_Video) skipButton_Video->SetActive(!canPay);
    if (skipButton_SpendDiamonds) skipButton_SpendDiamonds->SetActive(canPay);
    // A won or skipped level takes no skip: the buttons say so rather than ignore a press.
    const bool offered = gameManager->SkipOffered();
    setPressable(skipButton_Video, offered);
    setPressable(skipButton_SpendDiamonds, offered);
}
