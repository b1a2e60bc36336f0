#include "flow/SkipButtonScript.h"

#include "core/Progress.h"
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

void SkipButtonScript::Awake() {
    // The level's first frame is drawn before the start step: it shows the button of the balance.
    skipButton_Video = gameObject()->child(0);
    skipButton_SpendDiamonds = gameObject()->child(1);
    showFor(Progress::Diamonds());
}

void SkipButtonScript::Start() {
    skipButton_Video = gameObject()->child(0);
    skipButton_SpendDiamonds = gameObject()->child(1);
    // Read once, so the instance has to be set before this runs; Update does nothing while the
    // reference is empty.
    gameManager = GameManager::instance;
}

void SkipButtonScript::Update() {
    if (!gameManager || !gameManager->ui_Manager) return;
    // A won or skipped level takes no skip: the buttons say so rather than ignore a press, and the
    // one shown stays, so a paid skip does not turn into the video's offer before the reload.
    const bool offered = gameManager->SkipOffered();
    if (offered) showFor(gameManager->ui_Manager->GetDiamonds());
    setPressable(skipButton_Video, offered);
    setPressable(skipButton_SpendDiamonds, offered);
}

void SkipButtonScript::showFor(int balance) {
    const bool canPay = balance >= diamondSkipPrice;
    if (skipButton_Video) skipButton_Video->SetActive(!canPay);
    if (skipButton_SpendDiamonds) skipButton_SpendDiamonds->SetActive(canPay);
}
