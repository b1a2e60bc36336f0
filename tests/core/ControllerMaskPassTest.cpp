// The mask pass as the painting controller runs it: a masked layer gets its own cut copy of the
// template's texture, the working fields name what the pass used, the carriers go and the
// dip's masks are recorded; the template itself is never cut.

#include "support/PuzzleScene.h"

#include <set>

namespace puzzletest {
namespace {

using engine::GameObject;
using engine::Rgba8;

class ControllerMaskPass : public PuzzleScene {
protected:
    const engine::Sprite& templateSprite() const {
        return *controller().mainBallObj->GetComponent<engine::SpriteRenderer>()->sprite;
    }
    static std::shared_ptr<engine::Sprite> spriteOf(const GameObject* layer) {
        return layer->GetComponent<engine::SpriteRenderer>()->sprite;
    }
    std::size_t carriersLeft() const {
        std::size_t n = 0;
        for (auto& r : game.roots())
            n += (r->name() == "MaskCarrier" || r->name() == "RefMaskCarrier") && !r->isDestroyed();
        return n;
    }
    // Every pixel is the template's, with alpha 0 exactly where one of the masks cuts.
    static void expectCutBy(const engine::Texture& t, const std::vector<int>& masks) {
        ASSERT_EQ(t.width(), pictureSize);
        ASSERT_EQ(t.height(), pictureSize);
        for (int y = 0; y < pictureSize; ++y)
            for (int x = 0; x < pictureSize; ++x) {
                bool cut = false;
                for (int m : masks)
                    cut = cut || stencilCuts(m, x, y);
                Rgba8 expected = layerPixel(x, y);
                if (cut) expected.a = 0;
                ASSERT_EQ(t.getPixel(x, y), expected) << "at " << x << "," << y;
            }
    }
};

TEST_F(ControllerMaskPass, AMaskedDipCutsItsOwnCopyAndRecordsTheMasks) {
    struct Case {
        const char* name;
        std::vector<int> slots; // mask buttons pressed before the dip
    };
    for (Case c :
         {Case{"one mask", {0}}, Case{"two masks: the union", {2, 0}}, Case{"three masks", {1, 2, 0}}}) {
        SCOPED_TRACE(c.name);
        loadSettled(12, 4);
        std::vector<int> ids;
        for (int slot : c.slots) {
            ASSERT_TRUE(press(maskButton(slot)));
            ids.push_back(maskButton(slot)->GetComponent<SelectMaskController>()->SelectMaskId);
        }
        const std::vector<Rgba8> templateBefore =
            templateSprite().texture->getPixels(0, 0, pictureSize, pictureSize);
        const auto templateVersion = templateSprite().texture->version();

        controller().DipColorApply();
        GameObject* layer = controller().colorObjectslist.back().get();
        const auto sprite = spriteOf(layer);
        Controller& k = controller();

        // The working fields, as the pass leaves them.
        EXPECT_EQ(k.originalSprite.get(), &templateSprite())
            << "a clone shares its template's sprite until cut";
        EXPECT_EQ(k.originalSpriteTexture, templateSprite().texture);
        EXPECT_EQ(k.originalTextureDummy, sprite->texture);
        EXPECT_EQ(k.maskedSprite, sprite->texture);
        EXPECT_NE(sprite->texture, templateSprite().texture);
        EXPECT_EQ(sprite->rect, templateSprite().rect);
        EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
        EXPECT_EQ(sprite->pixelsPerUnit, 100);
        EXPECT_GT(sprite->texture->version(), 1u) << "applied";
        expectCutBy(*sprite->texture, ids);

        // colorPixel: the pixel a pixel-by-pixel pass writes last (greatest x, then greatest y).
        int lastX = -1, lastY = -1;
        for (int x = 0; x < pictureSize; ++x)
            for (int y = 0; y < pictureSize; ++y)
                for (int m : ids)
                    if (stencilCuts(m, x, y)) lastX = x, lastY = y;
        const Rgba8 p = layerPixel(lastX, lastY);
        EXPECT_EQ(k.colorPixel, (engine::Color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 0}));

        // The dip's masks, in selection order, and no carrier left.
        std::vector<int> slotsRecorded = {k.Dip_MaskList_One->back(), k.Dip_MaskList_Two->back(),
                                          k.Dip_MaskList_Three->back()};
        std::vector<int> expectedSlots = ids;
        expectedSlots.resize(3, -1);
        EXPECT_EQ(slotsRecorded, expectedSlots);
        EXPECT_TRUE(k.MaskeApplyObjlist.empty());
        frames(1);
        EXPECT_EQ(carriersLeft(), 0u);

        // The template is untouched, so the next, unmasked layer starts uncut.
        EXPECT_EQ(templateSprite().texture->getPixels(0, 0, pictureSize, pictureSize), templateBefore);
        EXPECT_EQ(templateSprite().texture->version(), templateVersion);
        k.RemoveAll_DiyFrameMaskPref();
        k.DipColorApply();
        EXPECT_EQ(spriteOf(k.colorObjectslist.back().get()).get(), &templateSprite());
        EXPECT_EQ(k.Dip_MaskList_One->back(), -1);
    }
}

TEST_F(ControllerMaskPass, APassWithNoCarrierGivesAnUncutCopyAndRecordsNothing) {
    loadSettled(3);
    Controller& k = controller();
    k.DipColorApply();
    frames(7);
    const std::size_t recorded = k.Dip_ColorList->size();
    const engine::Color pixelBefore = k.colorPixel;
    GameObject* layer = k.colorObjectslist.back().get();

    k.ApplyMask(layer, {});
    const auto sprite = spriteOf(layer);
    EXPECT_NE(sprite->texture, templateSprite().texture);
    EXPECT_EQ(k.originalTextureDummy, sprite->texture);
    expectCutBy(*sprite->texture, {});
    EXPECT_EQ(k.colorPixel, pixelBefore) << "nothing was written";
    EXPECT_EQ(k.Dip_ColorList->size(), recorded);
    EXPECT_EQ(k.Dip_MaskList_One->size(), recorded);
    EXPECT_EQ(k.Dip_MaskList_Two->size(), recorded);
    EXPECT_EQ(k.Dip_MaskList_Three->size(), recorded);
}

TEST_F(ControllerMaskPass, ReferenceLayersAreEachCutByTheirOwnMask) {
    loadSettled(12, 9);
    const auto& recipeMasks = *generator().Ref_MaskList_One;
    ASSERT_EQ(refShape().childCount(), 4u);
    EXPECT_EQ(spriteOf(refShape().child(0)),
              controller().RefMainballObj->GetComponent<engine::SpriteRenderer>()->sprite)
        << "the bottom layer is not cut";
    std::set<const engine::Texture*> textures;
    for (std::size_t layer = 1; layer < 4; ++layer) {
        SCOPED_TRACE("layer " + std::to_string(layer));
        const auto sprite = spriteOf(refShape().child(layer));
        textures.insert(sprite->texture.get());
        expectCutBy(*sprite->texture, {recipeMasks[layer]});
    }
    EXPECT_EQ(textures.size(), 3u) << "each masked layer owns its texture";
    expectCutBy(*controller().RefMainballObj->GetComponent<engine::SpriteRenderer>()->sprite->texture, {});
    EXPECT_EQ(carriersLeft(), 0u);
}

// The pixel a pixel-by-pixel pass writes last: greatest x, then greatest y. Stencil k cuts column
// k % 8, rows 0 to 3 for k < 8 and rows 4 to 7 above.
TEST_F(ControllerMaskPass, ColorPixelIsThePixelWrittenLast) {
    struct Case {
        std::vector<int> masks;
        int x, y;
    };
    for (Case c :
         {Case{{1}, 1, 3}, Case{{12}, 4, 7}, Case{{6, 9}, 6, 3}, Case{{9, 6}, 6, 3}, Case{{3, 11}, 3, 7}}) {
        SCOPED_TRACE(::testing::PrintToString(c.masks));
        loadSettled(3);
        Controller& k = controller();
        k.SpawNewColorShapeObject(palette[0], false);
        GameObject* layer = k.colorObjectslist.back().get();
        for (int m : c.masks)
            k.SpawnMaskObj(k.MainBallHolder.get(), assets.sprite("stencil" + std::to_string(m)), m);
        k.ApplyMask(layer, k.MaskeApplyObjlist);
        const Rgba8 p = layerPixel(c.x, c.y);
        EXPECT_EQ(k.colorPixel, (engine::Color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 0}));
        expectCutBy(*spriteOf(layer)->texture, c.masks);
        EXPECT_EQ(k.Dip_MaskList_One->back(), c.masks[0]);
    }
}

// A masked layer's copy takes the buffer of a copy that is gone, which held another cut: it still
// comes out exactly as a cut into a fresh texture does.
TEST_F(ControllerMaskPass, ACutIntoAReusedBufferIsTheCutOfAFreshOne) {
    struct Case {
        const char* name;
        std::vector<int> before, after;
    };
    for (Case c : {Case{"after a larger cut", {1, 3, 12}, {3}}, Case{"after a smaller cut", {3}, {1, 3, 12}},
                   Case{"after a cut, no mask", {0, 9}, {}}, Case{"after no mask, a cut", {}, {6, 14}}}) {
        SCOPED_TRACE(c.name);
        loadSettled(3);
        Controller& k = controller();
        auto cutNewLayer = [&](const std::vector<int>& masks) {
            k.SpawNewColorShapeObject(palette[1], false);
            GameObject* layer = k.colorObjectslist.back().get();
            for (int m : masks)
                k.SpawnMaskObj(k.MainBallHolder.get(), assets.sprite("stencil" + std::to_string(m)), m);
            k.ApplyMask(layer, k.MaskeApplyObjlist);
            return layer;
        };
        GameObject* first = cutNewLayer(c.before);
        const engine::Rgba8* buffer = spriteOf(first)->texture->data();
        expectCutBy(*spriteOf(first)->texture, c.before);
        // The copy goes: nothing holds it any more.
        first->GetComponent<engine::SpriteRenderer>()->sprite = nullptr;
        k.originalTextureDummy = nullptr;
        k.maskedSprite = nullptr;

        GameObject* second = cutNewLayer(c.after);
        EXPECT_EQ(spriteOf(second)->texture->data(), buffer) << "the gone copy's buffer is taken again";
        expectCutBy(*spriteOf(second)->texture, c.after);
    }
}

// A dip whose layer could not be made still records its masks, and cuts no older layer.
TEST_F(ControllerMaskPass, WithoutALayerTemplateTheDipIsRecordedAndNoOlderLayerIsCut) {
    loadSettled(3);
    Controller& k = controller();
    k.DipColorApply();
    const auto firstSprite = spriteOf(k.colorObjectslist.back().get());
    k.mainBallObj = nullptr;
    ASSERT_TRUE(pressMask((*generator().Ref_MaskList_One)[1]));
    k.DipColorApply();
    EXPECT_EQ(k.colorObjectslist.size(), 1u);
    EXPECT_EQ(spriteOf(k.colorObjectslist.back().get()), firstSprite);
    EXPECT_EQ(k.Dip_ColorList->size(), 2u);
    EXPECT_EQ(k.Dip_MaskList_One->size(), 2u);
    EXPECT_EQ(k.Dip_MaskList_One->back(), (*generator().Ref_MaskList_One)[1]);
    EXPECT_EQ(k.Dip_MaskList_Two->size(), 2u);
    EXPECT_EQ(k.Dip_MaskList_Three->size(), 2u);
}

} // namespace
} // namespace puzzletest
