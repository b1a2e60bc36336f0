// The bulk cut gives exactly the pixels of the pixel-by-pixel mask pass.

#include "core/MaskCompositor.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace {

using engine::Rgba8;
using engine::Texture;

// The mask pass as the game describes it: for every pixel and every stencil in order, a stencil
// pixel of alpha exactly 255 makes the layer pixel transparent, keeping its colour.
void referencePass(const Texture& layer, const std::vector<const Texture*>& stencils, Texture& out) {
    // The whole layer is copied before the first cut, because the second pass changes only pixels
    // that some stencil cuts and leaves the rest as they stand in the output.
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            out.setPixel(x, y, layer.getPixel(x, y));
    // The walk goes column by column, x outside and y inside. The pixels come out the same in
    // either order, but the search for each stencil's last cut pixel further down uses this same
    // order, and there it decides the answer.
    for (int x = 0; x < layer.width(); ++x)
        for (int y = 0; y < layer.height(); ++y)
            for (const Texture* s : stencils)
                if (s->getPixel(x, y).a == 255) {
                    // Read from the output, not the layer. A pixel cut by two stencils is
                    // rewritten with the same colour and alpha 0, so repeated cuts change nothing.
                    Rgba8 p = out.getPixel(x, y);
                    p.a = 0;
                    out.setPixel(x, y, p);
                }
}

// Fills a texture from the shared generator, so each call depends on the calls before it:
// reordering calls or adding a draw changes the data of every later texture in the test.
Texture randomTexture(int w, int h, std::mt19937& rng, bool stencil) {
    std::vector<Rgba8> px(static_cast<std::size_t>(w) * h);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
    // One stencil pixel in four is expected to cut. With three stencils, about 27 of 64 pixels
    // (3/4 cubed) stay uncut, so both outcomes are well represented. 254 and 128 catch a cut that
    // tests for less than full alpha.
    const std::uint8_t alphas[] = {0, 128, 254, 255};
    for (auto& p : px) {
        // Values in a braced list are evaluated left to right, so the draws go to the four
        // channels in a fixed order.
        p = {static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
             static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng))};
        if (stencil) p.a = alphas[pick(rng)];
    }
    return Texture(w, h, std::move(px));
}

TEST(MaskCompositor, MatchesThePixelByPixelPassOnRandomStencils) {
    // A fixed seed gives the same textures on every run with a given standard library, so a
    // failure can be repeated.
    std::mt19937 rng(7);
    struct Case {
        int w, h, stencils;
    };
    // The last case has no stencils: the mask list is empty and the output must equal the layer.
    for (Case c : {Case{1, 1, 1}, Case{17, 5, 1}, Case{64, 64, 2}, Case{33, 70, 3}, Case{128, 31, 3},
                   Case{40, 40, 0}}) {
        Texture layer = randomTexture(c.w, c.h, rng, false);
        std::vector<Texture> stencils;
        // All stencils are added before any address is taken below, since a growing vector may
        // move its elements and leave the pointers dangling.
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

// A stencil of one shape: fully opaque inside, 254 on the ring of pixels just outside it (which
// must not cut).
struct Shape {
    enum Kind { none, rect, disc, ring } kind;
    int a, b, c, d; // rect: [a, c) x [b, d); disc: centre (a, b), radius c; ring: radii c to d
    // Compares squared distances, so no rounding is involved. With grow 1 the shape widens by one
    // pixel on each edge, and a ring also widens inward. For a disc of radius 20, the pixel 20 to
    // the right of the centre has r2 = 400: not below 400, so outside, but below 441, so on the
    // rim.
    bool inside(int x, int y, int grow = 0) const {
        const int dx = x - a, dy = y - b, r2 = dx * dx + dy * dy;
        switch (kind) {
        case rect:
            return x >= a - grow && x < c + grow && y >= b - grow && y < d + grow;
        case disc:
            return r2 < (c + grow) * (c + grow);
        case ring:
            return r2 >= (c - grow) * (c - grow) && r2 < (d + grow) * (d + grow);
        default:
            return false;
        }
    }
};

// The exact shape is tested first. The grown one contains it, so the second branch is reached only
// by rim pixels. Pixels beyond the rim keep what the constructor gave them.
Texture stencilOf(int w, int h, const Shape& shape) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shape.inside(x, y))
                t.setPixel(x, y, {255, 255, 255, 255});
            else if (shape.inside(x, y, 1))
                t.setPixel(x, y, {255, 255, 255, 254});
    return t;
}

// Shapes with long runs that overlap, contain each other, touch end to start, run on across rows
// and cover whole words of 64 pixels, cut or uncut, at widths that are and are not multiples of 64.
TEST(MaskCompositor, OverlappingShapesOfThreeStencilsCutAsThePixelByPixelPass) {
    std::mt19937 rng(11);
    using S = Shape;
    struct Case {
        const char* name;
        int w, h;
        std::vector<Shape> shapes;
    };
    // In the 77 wide case the rectangle starts at x = 77, one past the last column, so only its
    // rim of alpha 254 lands on the layer, in column 76. The disc alone cuts there. In the 100
    // wide case the second and third bands share column 69, while the first two meet at x = 40
    // without overlapping.
    const std::vector<Case> cases = {
        {"the whole layer cut, inside it a disc and a band",
         64,
         64,
         {{S::rect, 0, 0, 64, 64}, {S::disc, 30, 30, 20, 0}, {S::rect, 10, 0, 20, 64}}},
        {"bands touching end to start, rows spanning words",
         100,
         37,
         {{S::rect, 0, 0, 40, 37}, {S::rect, 40, 5, 70, 30}, {S::rect, 69, 0, 100, 37}}},
        {"a band inside a band, and a disc over both edges",
         130,
         9,
         {{S::rect, 10, 0, 128, 9}, {S::rect, 60, 2, 70, 7}, {S::disc, 10, 4, 6, 0}}},
        {"a disc, a ring overlapping it and a band across both",
         200,
         50,
         {{S::disc, 70, 30, 15, 0}, {S::ring, 70, 30, 12, 22}, {S::rect, 0, 20, 200, 26}}},
        {"three times the same ring",
         96,
         40,
         {{S::ring, 48, 20, 8, 18}, {S::ring, 48, 20, 8, 18}, {S::ring, 48, 20, 8, 18}}},
        {"whole words cut, one uncut between, the last word short",
         300,
         4,
         {{S::rect, 64, 0, 128, 4}, {S::rect, 192, 0, 300, 4}, {S::rect, 0, 1, 64, 2}}},
        {"one stencil cuts nothing, one has only its rim on the layer",
         77,
         13,
         {{S::none, 0, 0, 0, 0}, {S::rect, 77, 0, 90, 13}, {S::disc, 38, 6, 5, 0}}},
        {"two stencils", 65, 65, {{S::disc, 0, 0, 40, 0}, {S::disc, 64, 64, 40, 0}}},
        {"one stencil", 129, 3, {{S::rect, 1, 0, 128, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture layer = randomTexture(c.w, c.h, rng, false);
        std::vector<Texture> stencils;
        for (const Shape& shape : c.shapes)
            stencils.push_back(stencilOf(c.w, c.h, shape));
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

        Texture expected(c.w, c.h), actual = randomTexture(c.w, c.h, rng, false);
        referencePass(layer, refs, expected);
        MaskCompositor::cutCopy(layer, masks, actual);
        int cut = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                ASSERT_EQ(actual.getPixel(x, y), expected.getPixel(x, y)) << "at " << x << "," << y;
                // Pixels the random layer already had at alpha 0 are not counted, as a cut leaves
                // no trace on them.
                cut += expected.getPixel(x, y).a == 0 && layer.getPixel(x, y).a != 0;
            }
        // Without this, a shape that missed the layer would let the case pass by comparing two
        // plain copies.
        EXPECT_GT(cut, 0) << "the case cuts something";

        // The pixel each stencil's pass reaches last, for the colour the pass writes last.
        for (std::size_t k = 0; k < stencils.size(); ++k) {
            // Each hit overwrites the one before, leaving the largest x and, in that column, the
            // largest y. For the disc at (30, 30) of radius 20 that is (49, 36): 19² + 6² = 397 is
            // below 400, and 19² + 7² = 410 is not. It stays empty for a stencil that cuts
            // nothing.
            std::optional<StencilMask::Pixel> last;
            for (int x = 0; x < c.w; ++x)
                for (int y = 0; y < c.h; ++y)
                    if (stencils[k].getPixel(x, y).a == 255) last = StencilMask::Pixel{x, y};
            // Has to be an ASSERT: the lines below dereference lastCut(), which is valid only if
            // it holds a value.
            ASSERT_EQ(prepared[k].lastCut().has_value(), last.has_value()) << "stencil " << k;
            if (last) {
                EXPECT_EQ(prepared[k].lastCut()->x, last->x) << "stencil " << k;
                EXPECT_EQ(prepared[k].lastCut()->y, last->y) << "stencil " << k;
            }
        }
    }
}

// Four hand-made pixels, one per rule: cut by the first stencil, spared at 254, cut by the second
// alone, cut by both. The last also has a stencil colour of 9, 9, 9, which must not reach the
// output.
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
    // Pixels 0 and 3 count; the one at 254 does not.
    EXPECT_EQ(a.cutPixels(), 2u);
}

// Compares the handles themselves, not the pixels behind them. The new mask is asked for only
// after apply(), so the test settles nothing about a lookup between setPixel() and apply(). The
// count of 2 shows that the second mask was built from the changed pixels, as the texture began
// with one opaque pixel.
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
