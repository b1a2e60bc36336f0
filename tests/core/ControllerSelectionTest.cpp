// The painting controller's selection side: mask buttons toggle frame masks, the frame masks'
// drawing order over the player's shape, and the one drawing-order counter of both shapes.

#include "support/PuzzleScene.h"

namespace puzzletest {
namespace {

using engine::GameObject;
using engine::Vec3;

// Runs the painting controller in a loaded scene and checks its frame mask list, its selected ids
// and the drawing orders it hands out. Each test loads a scene first, then changes it by button
// presses or direct controller calls. Layers and frame masks take their orders from shared
// controller state, so the number of dips made before a press decides the order the mask gets.
// Changes to the list and the exit flag are checked in the same frame, while object counts after a
// toggle or destruction are read once a frame has run.
class ControllerSelection : public PuzzleScene {
protected:
    int maskIdOfSlot(int slot) const {
        return maskButton(slot)->GetComponent<SelectMaskController>()->SelectMaskId;
    }
    // Reads the last entry of the layer list, so at least one dip must have been made since the
    // load; the callers with no dips skip it.
    int newestLayerOrder() const { return order(controller().colorObjectslist.back().get()); }
    std::size_t liveRootsNamed(const std::string& name) const {
        std::size_t n = 0;
        for (auto& r : game.roots())
            n += r->name() == name && !r->isDestroyed() ? 1 : 0;
        return n;
    }
};

TEST_F(ControllerSelection, BothShapesDrawFromOneCounter) {
    loadSettled(12);
    ASSERT_EQ(refShape().childCount(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(order(refShape().child(k)), static_cast<int>(k) + 1);
    EXPECT_EQ(controller().masksortingorderlayerindex, 13) << "three reference carriers took 10, 11, 12";
    EXPECT_EQ(liveRootsNamed("RefMaskCarrier"), 0u) << "carriers live within their pass";
    EXPECT_TRUE(controller().MaskeApplyObjlist_GL.empty());

    controller().DipColorApply();
    ASSERT_EQ(layers().childCount(), 1u);
    // The reference layers hold 1 to 4, so the player's first layer carries on at 5 instead of
    // starting again at 1.
    EXPECT_EQ(order(layers().child(0)), 5);
    EXPECT_EQ(layers().child(0)->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(layers().child(0)->localScale(), (Vec3{1, 1, 1}));
}

// The frame mask shows above the player's shape: above its topmost layer and above the layer
// the next dip paints, also when the shape has no layer yet.
TEST_F(ControllerSelection, AFrameMaskDrawsAboveThePlayersShape) {
    enum class Before { Nothing, Reset, ResetAndRemoval, RemovalThisFrame };
    struct Case {
        const char* name;
        int dips;
        int templateOrder;
        Before before;
        int expected;
    };
    const Case cases[] = {
        {"after three layers 5, 6, 7 with template order 0", 3, 0, Before::Nothing, 9},
        {"after three layers with template order 3", 3, 3, Before::Nothing, 12},
        {"before the first dip: above the first layer to come (5)", 0, 0, Before::Nothing, 6},
        {"right after a reset, the layers still showing", 3, 0, Before::Reset, 9},
        {"after a reset's layers are gone: above the next layer (8)", 3, 0, Before::ResetAndRemoval, 9},
        {"in the frame the layers are marked for destruction", 3, 0, Before::RemovalThisFrame, 9},
    };
    // An expected order is one above the next layer's, plus the template's own order. Three dips
    // fill 5, 6 and 7, so the next layer takes 8 and the mask 9, or 12 with template order 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneOptions options;
        options.frameTemplateOrder = c.templateOrder;
        loadSettled(12, 5, options);
        for (int k = 0; k < c.dips; ++k)
            controller().DipColorApply();
        frames(7); // the checks
        if (c.dips) {
            EXPECT_EQ(newestLayerOrder(), 4 + c.dips);
        }
        if (c.before == Before::Reset || c.before == Before::ResetAndRemoval) {
            ASSERT_TRUE(press(object("Canvas/Reset")));
        }
        // The reset layers go only after some frames. This case waits until none is left, while
        // the plain reset case presses the mask button at once, with the layers still in place.
        if (c.before == Before::ResetAndRemoval) {
            frames(31);
            EXPECT_EQ(layers().childCount(), 0u);
        }
        // No frame runs between this call and the press, so the mask is ordered while the removal
        // is still pending.
        if (c.before == Before::RemovalThisFrame) controller().RemoveColor_ChildObj();

        ASSERT_TRUE(press(maskButton(0)));
        ASSERT_EQ(controller().FrameMaskApplyObjlist.size(), 1u);
        GameObject* frame = controller().FrameMaskApplyObjlist[0].get();
        EXPECT_EQ(order(frame), c.expected);

        frames(1);
        controller().DipColorApply();
        EXPECT_LT(newestLayerOrder(), order(frame)) << "the next layer draws under the frame mask";
    }
}

TEST_F(ControllerSelection, MaskButtonsToggleTheirFrameMasks) {
    struct Case {
        const char* name;
        std::vector<int> presses;  // mask button slots, in order
        std::vector<int> selected; // slots whose masks remain selected, in list order
    };
    const Case cases[] = {
        {"A, A: none", {0, 0}, {}},
        {"A, B, A: only B", {0, 1, 0}, {1}},
        {"B, A: B first", {1, 0}, {1, 0}},
        {"A, B, C: all three in order", {0, 1, 2}, {0, 1, 2}},
        {"A, B, C, B: A and C", {0, 1, 2, 1}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadSettled(12, 2);
        std::vector<GameObject*> made;
        for (int slot : c.presses) {
            // Only a selecting press makes the list longer. In A, B, C, B the sizes run 1, 2, 3,
            // 2, so the last press adds nothing to the made objects.
            const std::size_t before = controller().FrameMaskApplyObjlist.size();
            ASSERT_TRUE(press(maskButton(slot)));
            // Holds for a deselecting press too: the id names the mask pressed last, not one that
            // is necessarily still selected.
            EXPECT_EQ(controller().RunTimeSelect_maskeindexID, maskIdOfSlot(slot));
            if (controller().FrameMaskApplyObjlist.size() > before)
                made.push_back(controller().FrameMaskApplyObjlist.back().get());
        }
        std::vector<int> expected;
        for (int slot : c.selected)
            expected.push_back(maskIdOfSlot(slot));
        EXPECT_EQ(frameMaskIds(), expected);

        for (auto& f : controller().FrameMaskApplyObjlist) {
            EXPECT_TRUE(isStart(f.get()));
            EXPECT_EQ(f->parent(), &dipper());
            EXPECT_EQ(f->localPosition(), (Vec3{0, 0.5f, 0}));
            EXPECT_EQ(f->localScale(), (Vec3{0.88f, 0.88f, 0.88f}));
        }
        // Deselected ones play their exit and stay until their animation removes them.
        for (GameObject* f : made) {
            bool listed = false;
            for (auto& g : controller().FrameMaskApplyObjlist)
                listed = listed || g.get() == f;
            if (listed) continue;
            EXPECT_FALSE(isStart(f));
            EXPECT_FALSE(f->isDestroyed());
        }
        // A frame must pass before counting, so that any destruction asked for by a toggle would
        // show. A, B, C, B makes three masks, which with the dipper's three other children gives
        // six.
        frames(1);
        EXPECT_EQ(dipper().childCount(), 3 + made.size()) << "no frame mask object is destroyed by a toggle";
    }
}

TEST_F(ControllerSelection, ReleasingTheMasksEndsTheirSelectionAndTheirAnimationRemovesThem) {
    loadSettled(12);
    ASSERT_TRUE(press(maskButton(0)));
    ASSERT_TRUE(press(maskButton(2)));
    // A copy is needed because the release empties the controller's own list, and the objects must
    // still be reachable afterwards.
    std::vector<engine::Ref<GameObject>> shown = controller().FrameMaskApplyObjlist;
    controller().RemoveAll_DiyFrameMaskPref();
    EXPECT_TRUE(controller().FrameMaskApplyObjlist.empty());
    for (auto& f : shown) {
        ASSERT_TRUE(f.live());
        EXPECT_FALSE(isStart(f.get()));
    }
    // The exit animation's last event.
    shown[0]->GetComponent<DiyFrameMaskController>()->Call("SelftDestory");
    // The destruction takes effect within this frame and clears the first reference. The second
    // mask has not had its last event, so it has to outlive the first.
    frames(1);
    EXPECT_FALSE(shown[0]);
    EXPECT_TRUE(shown[1].live());
}

TEST_F(ControllerSelection, APressWithNothingSelectedChangesNothing) {
    loadSettled(12);
    // The starting colour is the baseline for both halves of the test: no selection at all, then a
    // mask button selected when a colour is asked for.
    const int colour = controller().RunTimeSelectedColorIndex;
    engine::UiSelection::clear();
    controller().SelectColor();
    controller().SelectMaske();
    EXPECT_EQ(controller().RunTimeSelectedColorIndex, colour);
    EXPECT_TRUE(controller().FrameMaskApplyObjlist.empty());
    // A control of the other kind selected: neither takes it.
    engine::UiSelection::select(maskButton(0));
    controller().SelectColor();
    EXPECT_EQ(controller().RunTimeSelectedColorIndex, colour);
}

} // namespace
} // namespace puzzletest
