// The level generator in a running game-play scene: the difficulty schedule, the buttons and the
// bucket's starting colour, the recipe painted on the reference shape, and the no-repeat draw.

#include "support/PuzzleScene.h"

#include <algorithm>
#include <set>

namespace puzzletest {
namespace {

using engine::GameObject;

// Loads the game-play scene at chosen levels and seeds and compares what the level generator
// offers on the buttons with the recipe it paints on the reference shape. Loading sets up the
// buttons and the starting colour, but the recipe lists and reference layers appear only on frame
// 31, so tests run 31 frames before reading them. The level comes from the load argument or, when
// that is -1, from what the preferences already hold. The recipe lists run in parallel, one entry
// per layer from the bottom up, and the controller shares them with the generator.
class LevelGeneratorTest : public PuzzleScene {
protected:
    // The ids come in slot order, so entry k belongs to colour button k; the button and palette
    // checks index by it.
    std::vector<int> offeredColours() const {
        std::vector<int> ids;
        for (int slot = 0; slot < 4; ++slot)
            ids.push_back(colourButton(slot)->GetComponent<SelectColorController>()->selectColorId);
        return ids;
    }
    // Hidden slots are left out, so the length is the number of masks on offer. An entry's index
    // equals its slot only while the active buttons come first.
    std::vector<int> offeredMasks() const {
        std::vector<int> ids;
        for (int slot = 0; slot < 3; ++slot)
            if (maskButton(slot)->activeSelf())
                ids.push_back(maskButton(slot)->GetComponent<SelectMaskController>()->SelectMaskId);
        return ids;
    }
    // Counts each child's own active flag, whatever the state of its parents.
    int activeSlots(const char* folder) const {
        int n = 0;
        GameObject* f = object(std::string("Canvas/") + folder);
        for (std::size_t k = 0; k < f->childCount(); ++k)
            n += f->child(k)->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(LevelGeneratorTest, DifficultyRisesWithTheLevelNumber) {
    struct Case {
        int level, masks, layers;
    };
    // The levels sit on both sides of each step: 1 and 2, 5 and 6, 10 and 11. Layers are masks
    // plus one for the unmasked bottom layer, and level 0 gets the same two masks as level 6.
    for (Case c : {Case{0, 2, 3}, Case{1, 0, 1}, Case{2, 1, 2}, Case{5, 1, 2}, Case{6, 2, 3}, Case{10, 2, 3},
                   Case{11, 3, 4}, Case{50, 3, 4}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        prefs->setInt("Level", c.level); // 0 is stored as such: the "absent" case is its own test
        // With -1 the load leaves the stored level alone, so the generator reads the number set
        // just above.
        load(-1, 7);
        LevelGenerator& g = generator();
        EXPECT_EQ(g.levelNumber, c.level);
        EXPECT_EQ(g.GetNumberOfUseMaskShapes_LevelWise(), c.masks);
        EXPECT_EQ(activeSlots("Masks"), c.masks);
        EXPECT_EQ(activeSlots("Colors"), 4) << "the fifth colour slot stays as the scene has it";
        frames(31);
        EXPECT_EQ(g.Ref_ColorList->size(), static_cast<std::size_t>(c.layers));
        EXPECT_EQ(refShape().childCount(), static_cast<std::size_t>(c.layers));
    }
}

TEST_F(LevelGeneratorTest, AFreshInstallationStartsAtLevelOneAndSaysSo) {
    ASSERT_FALSE(prefs->hasKey("Level"));
    load(-1);
    EXPECT_EQ(prefs->getInt("Level"), 1);
    EXPECT_EQ(generator().levelNumber, 1);
    // The list must match exactly, so a second request or a caption for another number fails as
    // well.
    EXPECT_EQ(registry().captions, std::vector<int>{1})
        << "the caption is asked for once the level is stored";
}

TEST_F(LevelGeneratorTest, WithoutAStoreLevelOneIsBuilt) {
    // Only the service pointer is cleared. The fixture keeps its preferences object, which lets
    // the last check show that nothing was written to it.
    platform::services().prefs = nullptr;
    load(-1);
    EXPECT_EQ(generator().levelNumber, 1);
    frames(31);
    EXPECT_EQ(generator().Ref_ColorList->size(), 1u);
    EXPECT_FALSE(prefs->hasKey("Level"));
}

TEST_F(LevelGeneratorTest, TheRecipeIsGeneratedHalfASecondAfterTheStart) {
    load(3);
    // The half second counts from 1/60 s, so the recipe is due at 31/60 s: frame 30 is still too
    // early and frame 31 brings it.
    frames(30); // the start ran on frame 1, at 1/60 s
    EXPECT_TRUE(generator().Ref_ColorList->empty());
    EXPECT_EQ(refShape().childCount(), 0u);
    frames(1);
    // Level 3 uses one mask, which makes two layers: the bottom one and one masked.
    EXPECT_EQ(generator().Ref_ColorList->size(), 2u);
    EXPECT_EQ(refShape().childCount(), 2u);
}

// Every seed gives a different level; each must keep the recipe's invariants.
TEST_F(LevelGeneratorTest, RecipesKeepTheirInvariantsOverManySeeds) {
    // One level from each step of the schedule, giving 0, 1, 2 and 3 masks.
    for (int level : {1, 4, 8, 12}) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            load(level, seed);
            LevelGenerator& g = generator();
            Controller& c = controller();
            const std::vector<int> colours = offeredColours();
            const std::vector<int> masks = offeredMasks();
            const int m = g.GetNumberOfUseMaskShapes_LevelWise();

            // Four distinct colours from the palette, distinct masks from the sixteen.
            ASSERT_EQ(std::set<int>(colours.begin(), colours.end()).size(), 4u);
            for (int id : colours) {
                ASSERT_GE(id, 0);
                ASSERT_LT(id, static_cast<int>(palette.size()));
            }
            for (int slot = 0; slot < 4; ++slot)
                ASSERT_EQ(colourButton(slot)->GetComponent<engine::Image>()->color,
                          palette[static_cast<std::size_t>(colours[slot])]);
            ASSERT_EQ(masks.size(), static_cast<std::size_t>(m));
            ASSERT_EQ(std::set<int>(masks.begin(), masks.end()).size(), masks.size());
            for (int slot = 0; slot < m; ++slot) {
                ASSERT_GE(masks[slot], 0);
                ASSERT_LT(masks[slot], 16);
                ASSERT_EQ(maskButton(slot)->GetComponent<engine::Image>()->sprite,
                          assets.sprite("icon" + std::to_string(masks[slot])));
            }

            // The bucket and the first dip start with the same one of the four.
            const int start = c.RunTimeSelectedColorIndex;
            ASSERT_NE(std::find(colours.begin(), colours.end(), start), colours.end());
            const engine::Color startColour = palette[static_cast<std::size_t>(start)];
            ASSERT_EQ(object("Bucket/Paint")->GetComponent<engine::SpriteRenderer>()->color, startColour);
            ASSERT_EQ(object("Bucket/Paint/Bubbles")->GetComponent<engine::ParticleSystem>()->startColor,
                      startColour);
            ASSERT_EQ(
                object("Dipper/Shape/Effects/Sparkle")->GetComponent<engine::ParticleSystem>()->startColor,
                startColour);

            frames(31);
            const auto& rc = *g.Ref_ColorList;
            const auto& r1 = *g.Ref_MaskList_One;
            const auto& r2 = *g.Ref_MaskList_Two;
            const auto& r3 = *g.Ref_MaskList_Three;
            // One layer for each mask plus the bottom one. The other lists must be equally long,
            // because the loops below read them all with the same index.
            ASSERT_EQ(rc.size(), static_cast<std::size_t>(m + 1));
            ASSERT_EQ(r1.size(), rc.size());
            ASSERT_EQ(r2.size(), rc.size());
            ASSERT_EQ(r3.size(), rc.size());
            ASSERT_EQ(std::set<int>(rc.begin(), rc.end()).size(), rc.size()) << "a colour used twice";
            for (int id : rc)
                ASSERT_NE(std::find(colours.begin(), colours.end(), id), colours.end());
            ASSERT_EQ(r1[0], -1) << "the bottom layer is never masked";
            std::set<int> usedMasks;
            // Starts at 1 because the bottom layer's entry is -1, which is not an offered mask.
            for (std::size_t k = 1; k < rc.size(); ++k) {
                ASSERT_NE(std::find(masks.begin(), masks.end(), r1[k]), masks.end());
                usedMasks.insert(r1[k]);
            }
            // There are m masked layers, so m different ids among them leave no room for a repeat.
            // At level 12 three masked layers must show three different masks.
            ASSERT_EQ(usedMasks.size(), static_cast<std::size_t>(m)) << "every offered mask, once";
            // A layer carries at most one mask, so the second and third lists hold -1 throughout.
            for (std::size_t k = 0; k < rc.size(); ++k) {
                ASSERT_EQ(r2[k], -1);
                ASSERT_EQ(r3[k], -1);
            }

            // The controller judges against these very lists.
            ASSERT_EQ(c.Ref_ColorList, g.Ref_ColorList);
            ASSERT_EQ(c.Ref_MaskList_One, g.Ref_MaskList_One);
            ASSERT_EQ(c.Ref_MaskList_Two, g.Ref_MaskList_Two);
            ASSERT_EQ(c.Ref_MaskList_Three, g.Ref_MaskList_Three);

            // The reference shape shows the recipe, bottom first, in drawing orders 1 up.
            ASSERT_EQ(refShape().childCount(), rc.size());
            for (std::size_t k = 0; k < rc.size(); ++k) {
                auto* sprite = refShape().child(k)->GetComponent<engine::SpriteRenderer>();
                ASSERT_EQ(sprite->color, palette[static_cast<std::size_t>(rc[k])]);
                ASSERT_EQ(sprite->sortingOrder, static_cast<int>(k) + 1);
            }

            // The inspection lists: the masked layers only, or the single colour and "-1".
            std::vector<std::string> colourTexts, maskTexts;
            // Without masks the loop below has no layer to visit, so the single colour is entered
            // here. For colours 4, 2 and masks -1, 9 the loop alone would give "2" and "9".
            if (m == 0) {
                colourTexts = {std::to_string(rc[0])};
                maskTexts = {"-1"};
            }
            for (std::size_t k = 1; k < rc.size(); ++k) {
                colourTexts.push_back(std::to_string(rc[k]));
                maskTexts.push_back(std::to_string(r1[k]));
            }
            ASSERT_EQ(g.RefImage_ColorIDlist, colourTexts);
            ASSERT_EQ(g.RefImage_maskIdlist, maskTexts);
        }
    }
}

TEST_F(LevelGeneratorTest, SeedsGiveDifferentLevels) {
    std::set<std::vector<int>> recipes;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        load(12, seed);
        frames(31);
        // Colours first, then masks, four of each at level 12. Since all recipes have the same
        // length, two are equal only when both halves agree.
        std::vector<int> recipe = *generator().Ref_ColorList;
        recipe.insert(recipe.end(), generator().Ref_MaskList_One->begin(),
                      generator().Ref_MaskList_One->end());
        recipes.insert(recipe);
    }
    // Two seeds may happen to give the same recipe, so the test asks only that the eight are not
    // all alike.
    EXPECT_GT(recipes.size(), 1u) << "the draw does not depend on the random source";
}

TEST_F(LevelGeneratorTest, TheNoRepeatDrawNeverRepeatsWithinASeries) {
    load(1);
    LevelGenerator& g = generator();
    for (int range : {1, 4, 16}) {
        SCOPED_TRACE("range " + std::to_string(range));
        // This list is the draw's whole memory of a series; numbers left from the previous range
        // would count as taken.
        g.RnumberSavelist.clear();
        std::vector<int> drawn;
        for (int k = 0; k < range; ++k)
            drawn.push_back(g.GetRandomNumber_WithoutDuplicate(range));
        // Compared before the sort below, which would lose the order of drawing.
        EXPECT_EQ(g.RnumberSavelist, drawn) << "every number drawn is kept, in order";
        std::sort(drawn.begin(), drawn.end());
        std::vector<int> all(static_cast<std::size_t>(range));
        for (int k = 0; k < range; ++k)
            all[static_cast<std::size_t>(k)] = k;
        // As many draws as the range has numbers, sorted, must give 0 up to range - 1, which rules
        // out both a repeat and a gap.
        EXPECT_EQ(drawn, all);
    }
    // With all but one taken, the draw can only give the one left.
    g.RnumberSavelist = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(g.GetRandomNumber_WithoutDuplicate(16), 3);
    // A new series starts from an empty list, so numbers repeat across series.
    g.RnumberSavelist.clear();
    EXPECT_EQ(g.GetRandomNumber_WithoutDuplicate(1), 0);
    g.RnumberSavelist.clear();
    EXPECT_EQ(g.GetRandomNumber_WithoutDuplicate(1), 0);
    // Asking for more than the range holds returns at once instead of drawing for ever.
    EXPECT_EQ(g.GetRandomNumber_WithoutDuplicate(1), 0);
    // The draw beyond the range returned 0 but added no entry, so the list still holds just the
    // one number.
    EXPECT_EQ(g.RnumberSavelist, std::vector<int>{0});
}

// Scene data short of what a level needs: the level is built from what there is.
TEST_F(LevelGeneratorTest, ShortSceneDataBuildsASmallerLevelInsteadOfHanging) {
    SceneOptions small;
    // Level 12 normally needs four colours and three masks, so both the palette and the mask table
    // run short here.
    small.paletteSize = 3;
    small.maskEntries = 2;
    load(12, 3, small);
    EXPECT_EQ(activeSlots("Colors"), 3);
    EXPECT_EQ(activeSlots("Masks"), 2);
    frames(31);
    // Two colours are left after the bottom layer, so the two-mask set paints one masked layer.
    const auto& rc = *generator().Ref_ColorList;
    ASSERT_EQ(rc.size(), 2u);
    EXPECT_EQ(std::set<int>(rc.begin(), rc.end()).size(), 2u);
    // With two mask entries the only valid ids are 0 and 1; a -1 above the bottom layer would mean
    // an unmasked layer.
    for (std::size_t k = 1; k < rc.size(); ++k) {
        EXPECT_GE((*generator().Ref_MaskList_One)[k], 0);
        EXPECT_LT((*generator().Ref_MaskList_One)[k], 2);
    }
}

TEST_F(LevelGeneratorTest, AColourButtonChangesTheNextDipAndTheBucketTogether) {
    loadSettled(3);
    const std::vector<int> colours = offeredColours();
    // Picks a slot whose colour is not the current one. The four colours differ, so slot 1 is sure
    // to be a change whenever slot 0 holds the selected colour.
    const int slot = colours[0] == controller().RunTimeSelectedColorIndex ? 1 : 0;
    const int other = colours[static_cast<std::size_t>(slot)];
    ASSERT_TRUE(press(colourButton(slot)));
    EXPECT_EQ(controller().RunTimeSelectedColorIndex, other);
    const engine::Color colour = palette[static_cast<std::size_t>(other)];
    EXPECT_EQ(object("Bucket/Paint")->GetComponent<engine::SpriteRenderer>()->color, colour);
    EXPECT_EQ(object("Bucket/Paint/Bubbles")->GetComponent<engine::ParticleSystem>()->startColor, colour);
    EXPECT_EQ(object("Dipper/Shape/Effects/Sparkle")->GetComponent<engine::ParticleSystem>()->startColor,
              colour);
    EXPECT_EQ(bucketRecord().pulses, 1) << "the bucket pops";
    frames(1);

    controller().DipColorApply();
    ASSERT_EQ(layers().childCount(), 1u);
    EXPECT_EQ(layers().child(0)->GetComponent<engine::SpriteRenderer>()->color, colour);
    // The dip is recorded by colour id, the same kind of value as in the recipe's colour list.
    EXPECT_EQ(controller().Dip_ColorList->back(), other);
}

} // namespace
} // namespace puzzletest
