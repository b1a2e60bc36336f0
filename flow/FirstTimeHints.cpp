#include "flow/FirstTimeHints.h"

#include "core/Controller.h"
#include "core/GamePlayRegistry.h"
#include "core/LevelGenerator.h"
#include "core/SelectColorController.h"
#include "engine/Engine.h"
#include "engine/components/Text.h"
#include "engine/components/UiSelection.h"
#include "flow/PlayerSettings.h"
#include "motion/DipController.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

#include <cmath>

namespace {

constexpr float pi = 3.14159265f;
// How far below its resting place the dipping object must be to be on its way into the paint:
// past the bounce at the end of its entrance and of every dip.
constexpr float dippingBelowRest = 1.2f;

Controller* controller() {
    GamePlayRegistry* r = GamePlayRegistry::current.get();
    return r ? r->controller_Script.get() : nullptr;
}

LevelGenerator* generator() {
    GamePlayRegistry* r = GamePlayRegistry::current.get();
    return r ? r->levelGenerator_Script.get() : nullptr;
}

engine::GameObject* dipper() {
    Controller* c = controller();
    return c && c->MainBallHolder_Parent.live() ? c->MainBallHolder_Parent.get() : nullptr;
}

// The dipping object is on its way into the paint: a dip was asked for.
bool dipping() {
    engine::GameObject* d = dipper();
    auto* motion = d ? d->GetComponent<DipController>() : nullptr;
    return motion && d->worldPosition().y < motion->StartingPos.y - dippingBelowRest;
}

// The pressable part of the shown colour button that offers the colour.
engine::GameObject* colourButton(int colorId) {
    LevelGenerator* g = generator();
    if (!g) return nullptr;
    for (const auto& slot : g->SelectColorBtnArry) {
        engine::GameObject* swatch = slot.live() && slot->activeSelf() ? slot->child(0) : nullptr;
        auto* button = swatch ? swatch->GetComponent<SelectColorController>() : nullptr;
        if (button && button->selectColorId == colorId) return swatch;
    }
    return nullptr;
}

int storedLevel() {
    platform::PreferenceStore* prefs = platform::services().prefs;
    return prefs ? prefs->getInt("Level") : 0;
}

} // namespace

void FirstTimeHints::Describe(engine::ClassBuilder<FirstTimeHints>& c) {
    c.field("hand", &FirstTimeHints::hand)
        .field("handLabel", &FirstTimeHints::handLabel)
        .field("handBubble", &FirstTimeHints::handBubble)
        .field("colourBubbleAt", &FirstTimeHints::colourBubbleAt)
        .field("dipBubbleAt", &FirstTimeHints::dipBubbleAt)
        .field("aimShort", &FirstTimeHints::aimShort)
        .field("fingertip", &FirstTimeHints::fingertip)
        .field("bob", &FirstTimeHints::bob)
        .field("bobsPerSecond", &FirstTimeHints::bobsPerSecond)
        .field("colourText", &FirstTimeHints::colourText)
        .field("dipText", &FirstTimeHints::dipText)
        .field("maskCard", &FirstTimeHints::maskCard)
        .op("DismissMaskCard", &FirstTimeHints::DismissMaskCard);
}

void FirstTimeHints::Start() {
    if (hand) hand->SetActive(false);
    if (maskCard) maskCard->SetActive(false);
    LevelGenerator* g = generator();
    if (!g) return;
    handWanted_ =
        g->levelNumber == 1 && storedLevel() <= 1 && PlayerSettings::hintWanted(PlayerSettings::handHintKey);
    // The level's masks are drawn when the generator is set up, before anything starts.
    if (!g->NumberOFMaskIdlist.empty() && PlayerSettings::hintWanted(PlayerSettings::maskHintKey) &&
        maskCard) {
        selectedBeforeCard_ = engine::UiSelection::current();
        maskCard->SetActive(true);
    }
}

void FirstTimeHints::Update() {
    if (maskCardShows() && (engine::UiSelection::current() != selectedBeforeCard_.get() || dipping()))
        putCardAway();
    updateHand();
}

void FirstTimeHints::updateHand() {
    if (!handWanted_) return;
    Controller* c = controller();
    engine::GameObject* d = dipper();
    if (!c || !d) return;
    if (GamePlayRegistry::isGameOver) { // won without the hand's help: nothing left to show
        finishHand();
        return;
    }
    if (c->Ref_ColorList->empty()) return;
    const int rightColour = c->Ref_ColorList->front();
    engine::GameObject* button = colourButton(rightColour);
    if (!button) return;
    const bool atRest = !engine::engine().tweens().isBusy(*d);

    if (handStep_ == Hand::Hidden) {
        if (!atRest) return; // the dipping object is still coming in
        handStep_ = Hand::AtColour;
        handTime_ = 0;
    }
    // The colour the next dip paints is the picture's, picked or the bucket's from the start: the
    // hand goes on to the dip, never asking for a tap that changes nothing.
    const bool ready = c->RunTimeSelectedColorIndex == rightColour;
    if (handStep_ == Hand::AtDipper && dipping()) {
        finishHand(); // the dip it asked for
        return;
    }
    const Hand step = ready ? Hand::AtDipper : Hand::AtColour;
    if (step != handStep_) handTime_ = 0;
    handStep_ = step;
    handTime_ += engine::engine().deltaTime();

    const bool atColour = handStep_ == Hand::AtColour;
    if (hand) hand->SetActive(true);
    if (handLabel) handLabel->text = atColour ? colourText : dipText;
    if (handBubble) {
        const engine::Vec2 at = atColour ? colourBubbleAt : dipBubbleAt;
        handBubble->setLocalPosition({at.x, at.y, 0});
    }
    // At a colour the finger stops short of the middle, so the button's own symbol stays in view;
    // the dipping object's position is its shape's centre.
    if (engine::GameObject* target = handTarget())
        placeHand(target->worldPosition(), atColour ? aimShort : 0);
}

void FirstTimeHints::placeHand(engine::Vec3 target, float shortBy) {
    if (!hand) return;
    // Canvas pixels to world units, through the canvas the hand sits on.
    const float perPixel = hand->parent() ? hand->parent()->worldScale().x : 0.01f;
    // To and fro along the finger, as a finger tapping the spot.
    const float length = std::hypot(fingertip.x, fingertip.y);
    const engine::Vec2 along =
        length > 0 ? engine::Vec2{fingertip.x / length, fingertip.y / length} : engine::Vec2{};
    const float out = shortBy + bob * 0.5f * (1 - std::cos(2 * pi * bobsPerSecond * handTime_));
    const engine::Vec2 offset = engine::Vec2{-fingertip.x, -fingertip.y} - along * out;
    hand->setWorldPosition(
        {target.x + offset.x * perPixel, target.y + offset.y * perPixel, hand->worldPosition().z});
}

void FirstTimeHints::finishHand() {
    handWanted_ = false;
    handStep_ = Hand::Hidden;
    if (hand) hand->SetActive(false);
    PlayerSettings::markHintShown(PlayerSettings::handHintKey);
}

engine::GameObject* FirstTimeHints::handTarget() const {
    Controller* c = controller();
    if (!c || c->Ref_ColorList->empty()) return nullptr;
    switch (handStep_) {
    case Hand::AtColour:
        return colourButton(c->Ref_ColorList->front());
    case Hand::AtDipper:
        return dipper();
    case Hand::Hidden:
        break;
    }
    return nullptr;
}

bool FirstTimeHints::maskCardShows() const {
    return maskCard.live() && maskCard->activeInHierarchy();
}

void FirstTimeHints::DismissMaskCard() {
    putCardAway();
}

void FirstTimeHints::putCardAway() {
    if (!maskCardShows()) return;
    maskCard->SetActive(false);
    PlayerSettings::markHintShown(PlayerSettings::maskHintKey);
}
