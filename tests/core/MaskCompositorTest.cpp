// The bulk cut gives exactly the pixels of the pixel-by-pixel mask pass.

#include "core/MaskCompositor.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using engine::Rgba8;
using engine::Texture;

// The mask pass as the game describes it: for every pixel and every stencil in order, a stencil
// pixel of alpha exactly 255 makes the layer pixel transparent, keeping its colour.
void referencePass(const Texture& layer, const std::vector<const Texture*>& stencils, Texture& out) {
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            out.setPixel(x, y, layer.getPixel(x, y));
    for (int x = 0; x < layer.width(); ++x)
        for (int y = 0; y < layer.height(); ++y)
            for (const Texture* s : stencils)
                if (s->getPixel(x, y).a == 255) {
                    Rgba8 p = out.getPixel(x, y);
                    p.a = 0;
                    out.setPixel(x, y, p);
                }
}

Texture randomTexture(int w, int h, std::mt19937& rng, bool stencil) {
    std::vector<Rgba8> px(static_cast<std::size_t>(w) * h);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
    const std::uint8_t alphas[] = {0, 128, 254, 255};
    for (auto& p : px) {
        p = {static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
             static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng))};
        if (stencil) p.a = alphas[pick(rng)];
    }
    return Texture(w, h, std::move(px));
}

TEST(MaskCompositor, MatchesThePixelByPixelPassOnRandomStencils) {
    std::mt19937 rng(7);
    struct Case {
        int w, h, stencils;
    };
    for (Case c : {Case{1, 1, 1}, Case{17, 5, 1}, Case{64, 64, 2}, Case{33, 70, 3}, Case{128, 31, 3},
                   Case{40, 40, 0}}) {
        Texture layer = randomTexture(c.w, c.h, rng, false);
        std::vector<Texture> stencils;
        for (int k = 0; k < c.stencils; ++k)
            stencils.push_back(randomTexture(c.w, c.h, rng, true));
        std::vector<const Texture*> refs;
        std::vector<StencilMask> prepared;
        prepared.reserve(stencils.size());
        for (auto& s : stencils) {
            refs.push_back(&s);
            prepared.emplace_back(s);
        }
        std::vector<const StencilMask*> masks;
        for (auto& p : prepared)
            masks.push_back(&p);

        // The cut writes every pixel: what a reused buffer held before never shows through.
        Texture expected(c.w, c.h), actual = randomTexture(c.w, c.h, rng, false);
        referencePass(layer, refs, expected);
        MaskCompositor::cutCopy(layer, masks, actual);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(actual.getPixel(x, y), expected.getPixel(x, y))
                    << c.w << "x" << c.h << " with " << c.stencils << " stencils, at " << x << "," << y;
    }
}

TEST(MaskCompositor, OnlyFullOpacityCutsAndACutKeepsTheColour) {
    Texture layer(4, 1, {{10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 200}, {1, 2, 3, 255}});
    Texture stencilA(4, 1, {{255, 255, 255, 255}, {255, 255, 255, 254}, {0, 0, 0, 0}, {255, 255, 255, 255}});
    Texture stencilB(4, 1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 255}, {9, 9, 9, 255}});
    StencilMask a(stencilA), b(stencilB);
    Texture out(4, 1);
    MaskCompositor::cutCopy(layer, {&a, &b}, out);
    EXPECT_EQ(out.getPixel(0, 0), (Rgba8{10, 20, 30, 0}));
    EXPECT_EQ(out.getPixel(1, 0), (Rgba8{40, 50, 60, 255})) << "254 does not cut";
    EXPECT_EQ(out.getPixel(2, 0), (Rgba8{70, 80, 90, 0})) << "the second stencil cuts too";
    EXPECT_EQ(out.getPixel(3, 0), (Rgba8{1, 2, 3, 0})) << "cut by both, cut once";
    EXPECT_EQ(layer.getPixel(0, 0).a, 255) << "the layer itself is untouched";
    EXPECT_EQ(a.cutPixels(), 2u);
}

TEST(MaskCompositor, PreparedStencilsAreSharedUntilTheTextureChanges) {
    auto tex = std::make_shared<Texture>(2, 1, std::vector<Rgba8>{{0, 0, 0, 255}, {0, 0, 0, 0}});
    auto first = StencilMask::of(tex);
    EXPECT_EQ(StencilMask::of(tex), first);
    tex->setPixel(1, 0, {0, 0, 0, 255});
    tex->apply();
    auto second = StencilMask::of(tex);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->cutPixels(), 2u);
}

} // namespace
