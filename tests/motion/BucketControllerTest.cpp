// The paint bucket in a game-play scene: its slide into place, the pop of every colour choice,
// and the out-and-back a control may ask for.
//
// The bucket is put at (0, -10) with scale (1.5, 1.5, 1); it plays at (0, -4). The slide in is
// 6 units at 20 (18 frames); a shrink of (1.5, 1.5, 1) at 20 lasts 8 frames.

#include "motion/BucketController.h"
#include "motion/MotionComponents.h"
#include "support/PuzzleScene.h"

#include <algorithm>

namespace puzzletest {
namespace {

class BucketControllerTest : public PuzzleScene {
protected:
    BucketControllerTest() : PuzzleScene(Motions::Real) { registerMotionComponents(engine::classes()); }

    engine::Color paint() const {
        return object("Bucket/Paint")->GetComponent<engine::SpriteRenderer>()->color;
    }
    int colourOf(int slot) const {
        return colourButton(slot)->GetComponent<SelectColorController>()->selectColorId;
    }
};

TEST_F(BucketControllerTest, ItSlidesIntoPlaceWhenTheLevelStarts) {
    load(3);
    frames(18);
    EXPECT_LT(bucket().worldPosition().y, bucketDestination.y);
    frames(1);
    EXPECT_EQ(bucket().worldPosition(), bucketDestination);
    EXPECT_EQ(bucket().localScale(), bucketScale);
}

// Whatever the interleaving, every shrink grows back to the scale captured at the start, never to
// the scale the shrink began at.
TEST_F(BucketControllerTest, ColourPopsInARowEndAtTheStartingScale) {
    struct Case {
        const char* name;
        std::vector<int> presses; // frames before which a colour button is pressed
    };
    const Case cases[] = {
        {"one pop during the slide: the slide goes on", {3}}, {"second pop during the shrink", {3, 6}},
        {"second pop during the regrowth", {3, 14}},          {"a pop every frame", {3, 4, 5, 6, 7, 8}},
        {"four pops after the slide", {30, 35, 38, 46}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(3);
        float smallest = 1e9f;
        int slot = 0, lastColour = -1;
        for (int f = 1; f <= 90; ++f) {
            if (std::find(c.presses.begin(), c.presses.end(), f) != c.presses.end()) {
                slot = (slot + 1) % 4;
                ASSERT_TRUE(press(colourButton(slot)));
                lastColour = colourOf(slot);
                // Recoloured before it shrinks: the shrink already shows the new paint.
                EXPECT_EQ(paint(), palette[static_cast<std::size_t>(lastColour)]);
            }
            frames(1);
            smallest = std::min(smallest, bucket().localScale().x);
        }
        EXPECT_EQ(bucket().localScale(), bucketScale);
        EXPECT_EQ(bucket().worldPosition(), bucketDestination);
        EXPECT_EQ(smallest, 0) << "the last pop shrinks it to nothing";
        EXPECT_EQ(paint(), palette[static_cast<std::size_t>(lastColour)]);
        EXPECT_FALSE(game.tweens().isBusy(bucket()));
    }
}

TEST_F(BucketControllerTest, OutAndBackGoesToTheStartAndReturns) {
    loadSettled(3);
    bucket().GetComponent<BucketController>()->Call("MoveOutToColorFilPosAndCallBackAtDestinationPos");
    // 6 units at 50: 0.12 s, 8 frames; then 6 units at 20: 18 frames.
    frames(7);
    EXPECT_GT(bucket().worldPosition().y, bucketPlaced.y);
    frames(1);
    EXPECT_EQ(bucket().worldPosition(), bucketPlaced);
    frames(17);
    EXPECT_LT(bucket().worldPosition().y, bucketDestination.y);
    frames(1);
    EXPECT_EQ(bucket().worldPosition(), bucketDestination);
    EXPECT_FALSE(game.tweens().isBusy(bucket()));
}

} // namespace
} // namespace puzzletest
