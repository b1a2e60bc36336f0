// The skip buttons follow the balance every frame: diamonds from 200 on, video below.

#include "FlowFixture.h"

namespace {

using flowtest::FlowFixture;

class SkipButtons : public FlowFixture {
protected:
    // Reads the button's flag whether or not the button is shown, so one hidden by the balance can
    // still count as pressable.
    bool pressable(const char* path) { return object(path)->GetComponent<engine::Button>()->interactable; }
};

TEST_F(SkipButtons, ExactlyOneButtonIsShownByTheBalance) {
    struct Case {
        int balance;
        bool byDiamonds;
    };
    // 199 and 200 stand on either side of the switch, and -5 shows that a balance below zero
    // counts as too small.
    for (Case c : {Case{0, false}, Case{199, false}, Case{200, true}, Case{201, true}, Case{-5, false}}) {
        prefs->setInt("Diamonds", c.balance);
        loadGamePlay();
        EXPECT_EQ(shown("Canvas/Skip/ByDiamonds"), c.byDiamonds) << c.balance;
        EXPECT_EQ(shown("Canvas/Skip/ByVideo"), !c.byDiamonds) << c.balance;
    }
}

TEST_F(SkipButtons, AChangeOfBalanceSwitchesTheButtonOnTheNextFrame) {
    prefs->setInt("Diamonds", 199);
    loadGamePlay();
    ASSERT_TRUE(shown("Canvas/Skip/ByVideo"));
    prefs->setInt("Diamonds", 200);
    EXPECT_TRUE(shown("Canvas/Skip/ByVideo"));
    frames(1);
    EXPECT_TRUE(shown("Canvas/Skip/ByDiamonds"));
    EXPECT_FALSE(shown("Canvas/Skip/ByVideo"));

    // After a skip paid with diamonds, the skip taken stays on show until the reload, though the
    // balance left is below its price; the next level shows the video's offer from its first frame.
    ASSERT_TRUE(press("Canvas/Skip/ByDiamonds"));
    for (int frame = 0; frame < 59; ++frame) {
        frames(1);
        EXPECT_TRUE(shown("Canvas/Skip/ByDiamonds")) << frame;
        EXPECT_FALSE(shown("Canvas/Skip/ByVideo")) << frame;
    }
    frames(1);
    EXPECT_TRUE(shown("Canvas/Skip/ByVideo")) << "the next level's first frame";
    EXPECT_FALSE(shown("Canvas/Skip/ByDiamonds"));
}

TEST_F(SkipButtons, AWonOrSkippedLevelShowsBothAsNotPressable) {
    prefs->setInt("Diamonds", 400);
    loadGamePlay();
    EXPECT_TRUE(pressable("Canvas/Skip/ByDiamonds"));
    EXPECT_TRUE(pressable("Canvas/Skip/ByVideo"));
    ASSERT_TRUE(press("Canvas/Skip/ByDiamonds"));
    frames(1);
    EXPECT_FALSE(pressable("Canvas/Skip/ByDiamonds"));
    EXPECT_FALSE(pressable("Canvas/Skip/ByVideo"));

    // The skip left 400 - 200 = 200 diamonds, so in the new level ByVideo is hidden, yet its flag
    // must be set again.
    frames(60); // the next level
    ASSERT_TRUE(pressable("Canvas/Skip/ByVideo"));
    manager().MarkLevelWon();
    // The buttons take up the win in a frame, just as they follow the balance.
    frames(1);
    EXPECT_FALSE(pressable("Canvas/Skip/ByVideo"));
    EXPECT_FALSE(press("Canvas/Skip/ByVideo"));
}

} // namespace
