#include "flow/SkipButtonScript.h"

#include "flow/GameManager.h"
#include "flow/UI_Manager.h"

namespace {
constexpr int skipPrice = 200;
} // namespace

void SkipButtonScript::Describe(engine::ClassBuilder<SkipButtonScript>&) {}

void SkipButtonScript::Start() {
    skipButton_Video = gameObject()->child(0);
    skipButton_SpendDiamonds = gameObject()->child(1);
    gameManager = GameManager::instance;
}

void SkipButtonScript::Update() {
    if (!gameManager || !gameManager->ui_Manager) return;
    const bool canPay = gameManager->ui_Manager->GetDiamonds() >= skipPrice;
    if (skipButton_Video) skipButton_Video->SetActive(!canPay);
    if (skipButton_SpendDiamonds) skipButton_SpendDiamonds->SetActive(canPay);
}
