// The match check a tenth of a second after every dip, the end of the level two seconds after
// the last right check, and the reset button. Dips are painted by the controller itself, as the
// dip sequence does when the shape reaches the paint; the registry and the dipping object keep
// what the controller asked of the game flow and of the dip.

#include "support/PuzzleScene.h"

#include <array>

namespace puzzletest {
namespace {

using engine::GameObject;

// A layer named by button slots: colour slot 0 is A, 1 is B, 2 is X; mask slot 0 is m, 1 is n.
struct Dip {
    int colour;
    std::vector<int> masks;
};
const Dip A{0, {}}, X{2, {}}, B{1, {}}, Bm{1, {0}}, Bmn{1, {0, 1}}, Bnm{1, {1, 0}};

class ControllerMatch : public PuzzleScene {
protected:
    void SetUp() override { loadSettled(12, 6); }

    int colourId(int slot) const {
        return colourButton(slot)->GetComponent<SelectColorController>()->selectColorId;
    }
    int maskId(int slot) const {
        return maskButton(slot)->GetComponent<SelectMaskController>()->SelectMaskId;
    }
    std::array<int, 4> layerOf(const Dip& d) const {
        std::array<int, 4> l{colourId(d.colour), -1, -1, -1};
        for (std::size_t s = 0; s < d.masks.size(); ++s)
            l[s + 1] = maskId(d.masks[s]);
        return l;
    }
    void useRecipe(const std::vector<Dip>& recipe) {
        std::array<IntList, 4> lists;
        for (auto& l : lists)
            l = std::make_shared<std::vector<int>>();
        for (const Dip& d : recipe) {
            auto layer = layerOf(d);
            for (std::size_t s = 0; s < 4; ++s)
                lists[s]->push_back(layer[s]);
        }
        controller().FetchLists_Refs(lists[0], lists[1], lists[2], lists[3]);
    }
    // Paints a dip and lets its check run, then releases the masks as the bounce's end does.
    void dip(const Dip& d) {
        ASSERT_TRUE(press(colourButton(d.colour)));
        for (int slot : d.masks)
            ASSERT_TRUE(press(maskButton(slot)));
        controller().DipColorApply();
        frames(6);
        controller().RemoveAll_DiyFrameMaskPref();
    }
    std::vector<std::array<int, 4>> record() const {
        const Controller& k = controller();
        std::vector<std::array<int, 4>> out;
        for (std::size_t e = 0; e < k.Dip_ColorList->size(); ++e)
            out.push_back({(*k.Dip_ColorList)[e], (*k.Dip_MaskList_One)[e], (*k.Dip_MaskList_Two)[e],
                           (*k.Dip_MaskList_Three)[e]});
        return out;
    }
    bool levelCompleted() const {
        return GamePlayRegistry::isGameOver && !object("Canvas/Score")->activeSelf() &&
               object("Canvas")->GetComponent<engine::Animator>()->isTriggerSet("Out");
    }
};

TEST_F(ControllerMatch, EachDipIsJudgedAgainstTheRecipe) {
    struct Case {
        const char* name;
        std::vector<Dip> recipe, dips, record;
        int i;
        bool pulsing, completes;
    };
    const Case cases[] = {
        {"(A): dipping A completes the level", {A}, {A}, {A}, 1, false, true},
        {"(A): another colour first leaves an empty record", {A}, {X}, {}, 0, true, false},
        {"(A): after a wrong colour, A still completes", {A}, {X, A}, {A}, 1, false, true},
        {"(A),(B m): A then B with m completes", {A, Bm}, {A, Bm}, {A, Bm}, 2, false, true},
        {"(A),(B m): B without its mask is wrong", {A, Bm}, {A, B}, {B}, 0, true, false},
        {"(A),(B m): two masks where the recipe has one is wrong", {A, Bm}, {A, Bmn}, {Bmn}, 0, true, false},
        {"(A),(B m): the masks fill the slots in selection order", {A, Bm}, {A, Bnm}, {Bnm}, 0, true, false},
        {"(A),(B m): the masked layer first is wrong", {A, Bm}, {Bm}, {}, 0, true, false},
        // The worked example, one dip at a time.
        {"worked example: A", {A, Bm}, {A}, {A}, 1, false, false},
        {"worked example: A, X", {A, Bm}, {A, X}, {X}, 0, true, false},
        {"worked example: A, X, A", {A, Bm}, {A, X, A}, {A}, 0, true, false},
        {"worked example: A, X, A, B m (resynchronised, not kept)",
         {A, Bm},
         {A, X, A, Bm},
         {A},
         1,
         false,
         false},
        {"worked example: A, X, A, B m, B m", {A, Bm}, {A, X, A, Bm, Bm}, {A, Bm}, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        useRecipe(c.recipe);
        for (const Dip& d : c.dips)
            dip(d);
        std::vector<std::array<int, 4>> expected;
        for (const Dip& d : c.record)
            expected.push_back(layerOf(d));
        EXPECT_EQ(record(), expected);
        EXPECT_EQ(controller().i, c.i);
        EXPECT_EQ(resetPulsing(), c.pulsing);
        EXPECT_EQ(layers().childCount(), c.dips.size()) << "painted layers stay whatever the check says";
        frames(121);
        EXPECT_EQ(levelCompleted(), c.completes);
    }
}

TEST_F(ControllerMatch, TheCheckFollowsTheDipByATenthAndTheLevelEndsTwoSecondsLater) {
    useRecipe({A});
    ASSERT_TRUE(press(colourButton(A.colour)));
    controller().DipColorApply();
    frames(5);
    EXPECT_EQ(controller().i, 0);
    frames(1);
    EXPECT_EQ(controller().i, 1) << "0.1 s after the paint step";
    frames(119);
    EXPECT_FALSE(levelCompleted());
    frames(1);
    EXPECT_TRUE(levelCompleted()) << "2 s after the check";
    EXPECT_EQ(registry().levelsWon, 1) << "the level is won at the check";
    EXPECT_EQ(registry().gameOvers, 1) << "the level-complete screen, once";
}

TEST_F(ControllerMatch, ADipBeforeTheLevelEndsIsPaintedButNotJudged) {
    useRecipe({A, Bm});
    dip(A);
    dip(Bm);
    frames(54);
    ASSERT_FALSE(GamePlayRegistry::isGameOver);
    dip(X);
    EXPECT_EQ(controller().i, 2);
    EXPECT_EQ(record().size(), 3u);
    EXPECT_EQ(layers().childCount(), 3u);
    EXPECT_FALSE(resetPulsing());
    frames(61);
    EXPECT_TRUE(levelCompleted());
}

TEST_F(ControllerMatch, ResetClearsTheRecordTheButtonAndThenTheLayers) {
    useRecipe({A, Bm});
    dip(A);
    dip(X);
    ASSERT_TRUE(resetPulsing());
    GameObject* button = object("Canvas/Reset");
    button->setLocalScale({1.3f, 1.3f, 1});
    ASSERT_TRUE(press(maskButton(0)));
    ASSERT_TRUE(press(maskButton(1)));
    std::vector<engine::Ref<GameObject>> frameMasks = controller().FrameMaskApplyObjlist;
    const int nextOrder = controller().InitColorObj_layerindex;
    const int colour = controller().RunTimeSelectedColorIndex;
    const std::vector<engine::Ref<GameObject>> painted = controller().colorObjectslist;

    ASSERT_TRUE(press(button));
    EXPECT_TRUE(record().empty());
    EXPECT_EQ(controller().i, 0);
    EXPECT_FALSE(resetPulsing());
    EXPECT_EQ(button->localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(dipperRecord().dripsHidden, 1) << "the drips stop";
    EXPECT_TRUE(controller().FrameMaskApplyObjlist.empty());
    for (auto& f : frameMasks)
        EXPECT_FALSE(isStart(f.get()));

    frames(29);
    EXPECT_EQ(layers().childCount(), 2u) << "the layers stay for half a second";
    EXPECT_EQ(dipperRecord().movesOut, 1) << "the dipping object leaves the screen and comes back";
    frames(1);
    EXPECT_EQ(layers().childCount(), 0u);
    EXPECT_EQ(controller().colorObjectslist.size(), painted.size()) << "the list keeps its gone entries";
    for (auto& layer : controller().colorObjectslist)
        EXPECT_FALSE(layer);
    EXPECT_EQ(controller().InitColorObj_layerindex, nextOrder);
    EXPECT_EQ(controller().RunTimeSelectedColorIndex, colour);

    // The level can be played again from the start.
    dip(A);
    dip(Bm);
    frames(121);
    EXPECT_TRUE(levelCompleted());
}

// A dip that lands in the half second between a reset and the removal of the old layers keeps its
// layer: the shape shows what the record says, and the level is won with the picture it shows.
TEST_F(ControllerMatch, ADipRightAfterAResetKeepsItsLayer) {
    useRecipe({A, Bm});
    dip(A);
    dip(X);
    ASSERT_TRUE(press(object("Canvas/Reset")));
    frames(6);
    dip(A); // 0.2 s after the reset
    const engine::Ref<GameObject> kept = controller().colorObjectslist.back();
    ASSERT_TRUE(kept);
    frames(30);
    EXPECT_TRUE(kept) << "the layer painted after the reset stays";
    EXPECT_EQ(layers().childCount(), 1u);
    EXPECT_EQ(record().size(), 1u);
    EXPECT_EQ(controller().i, 1);

    dip(Bm);
    frames(121);
    EXPECT_TRUE(levelCompleted());
    EXPECT_EQ(layers().childCount(), record().size());
}

// Two resets in a row take every layer that stood at either; the second's removal finds nothing left.
TEST_F(ControllerMatch, TwoResetsInARowLeaveABareShape) {
    useRecipe({A, Bm});
    dip(A);
    ASSERT_TRUE(press(object("Canvas/Reset")));
    frames(6);
    dip(X);
    ASSERT_TRUE(press(object("Canvas/Reset")));
    frames(60);
    EXPECT_EQ(layers().childCount(), 0u);
    EXPECT_TRUE(record().empty());
}

TEST_F(ControllerMatch, AResetDoesNotStopALevelThatIsAlreadyWon) {
    useRecipe({A});
    dip(A);
    ASSERT_TRUE(press(object("Canvas/Reset")));
    EXPECT_TRUE(record().empty());
    frames(119);
    EXPECT_FALSE(levelCompleted());
    frames(1);
    EXPECT_TRUE(levelCompleted());
}

} // namespace
} // namespace puzzletest
