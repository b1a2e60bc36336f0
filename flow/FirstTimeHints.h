#pragma once
// The game-play scene's first-time hints, each offered until the player has seen it through once
// (PlayerSettings remembers it in the settings store):
//   the hand, on level 1 for a player with no progress yet (stored "Level" not above 1): once the
//     recipe is painted and the dipping object has come to rest, a pointing hand bobs at the colour
//     button that holds the picture's colour; once that colour is the one the next dip paints
//     (picked, or the bucket's from the start) it points at the player's shape, "Now tap to dip!",
//     and the dip it asks for ends it. It never takes a tap: taps go to what lies under it;
//   the mask card, on the first level with a mask: a card in the middle of the level that shows
//     what a mask does. A tap on it puts it away (DismissMaskCard, bound to the card). It holds
//     nothing back: the buttons beside it still take their taps, and the first press of one, or a
//     dip, puts the card away too, the player having gone on without it.
// Only looks: the level runs on underneath on its own clock, and nothing of the puzzle changes.

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>

namespace engine {
class Text;
}

class FirstTimeHints : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<FirstTimeHints>& c);

    enum class Hand { Hidden, AtColour, AtDipper };

    engine::Ref<engine::GameObject> hand; // on a canvas; its picture's centre is its position
    engine::Ref<engine::Text> handLabel;
    engine::Ref<engine::GameObject> handBubble; // the label's box, a child of the hand
    engine::Vec2 colourBubbleAt{300, -100};     // where the box sits from the hand, per step
    engine::Vec2 dipBubbleAt{0, -190};
    engine::Vec2 fingertip{-70, 86}; // the fingertip from the hand's centre, canvas pixels
    float aimShort = 36;             // the fingertip stops this far from the target's centre
    float bob = 16;                  // how far the hand moves to and fro, canvas pixels
    float bobsPerSecond = 1.2f;
    std::string colourText = "Pick this colour";
    std::string dipText = "Now tap to dip!";
    engine::Ref<engine::GameObject> maskCard;

    void Start() override;
    void Update() override;
    void DismissMaskCard();

    Hand handShows() const { return handStep_; }
    // What the hand points at while it shows: the colour button's pressable part or the dipping
    // object; null while it is hidden.
    engine::GameObject* handTarget() const;
    bool maskCardShows() const;

private:
    void updateHand();
    void finishHand();
    void placeHand(engine::Vec3 target, float shortBy);
    void putCardAway();

    // The control selected when the card came, so a press of another one shows the player went on.
    engine::Ref<engine::GameObject> selectedBeforeCard_;
    bool handWanted_ = false;
    Hand handStep_ = Hand::Hidden;
    float handTime_ = 0;
};
