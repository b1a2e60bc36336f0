// Textures whose pixels are made when first needed, once, on whichever thread asks first; and
// the buffers of dead textures given to new ones of the same size, which then hold exactly what
// a fresh texture would.

#include "base/Texture.h"
#include "base/PixelBuffers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

using engine::PixelBuffers;
using engine::Rgba8;
using engine::Texture;

// Pixel (x, y) of the test pattern: every pixel differs from its neighbours.
Rgba8 pattern(int x, int y) {
    // The casts wrap at 256, so pattern(63, 63) is 185, 51, 126, 192: 441 and 819 lose their
    // multiples of 256.
    return {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
            static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)};
}

// The size is copied into the fill but the counter is held by reference, so it must outlive the
// texture. Rows lie one after another, w pixels each.
Texture::Fill patternFill(int w, int h, std::atomic<int>& runs) {
    return [w, h, &runs](Rgba8* px) {
        ++runs;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[y * w + x] = pattern(x, y);
        return true;
    };
}

TEST(Texture, AFillRunsOnceWhenThePixelsAreFirstNeeded) {
    std::atomic<int> runs{0};
    Texture t(5, 3, patternFill(5, 3, runs));
    EXPECT_EQ(t.width(), 5);
    EXPECT_EQ(t.height(), 3);
    EXPECT_FALSE(t.prepared());
    EXPECT_EQ(runs, 0) << "knowing the size makes no pixel";

    struct Use {
        const char* name;
        std::function<Rgba8(Texture&)> read;
    };
    // All three read the last pixel of one shared texture, index 2 * 5 + 4 = 14. Only the first
    // use triggers the fill; the later two must find its pixels.
    for (const Use& use : {Use{"getPixel", [](Texture& x) { return x.getPixel(4, 2); }},
                           Use{"data", [](Texture& x) { return x.data()[2 * 5 + 4]; }},
                           Use{"getPixels", [](Texture& x) { return x.getPixels(4, 2, 1, 1)[0]; }}}) {
        EXPECT_EQ(use.read(t), pattern(4, 2)) << use.name;
        EXPECT_EQ(runs, 1) << use.name << ": a second use makes nothing again";
    }
    EXPECT_TRUE(t.prepared());
    EXPECT_FALSE(t.fillFailed());
}

TEST(Texture, ThreadsAskingAtOnceGetTheSamePixelsFromOneFill) {
    std::atomic<int> runs{0};
    Texture t(64, 64, patternFill(64, 64, runs));
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&] {
            t.prepare();
            // The fill writes this pixel last, so a thread let through while the fill was still
            // running would most likely see a wrong value here.
            if (t.getPixel(63, 63) != pattern(63, 63)) ++wrong;
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(wrong, 0);
}

TEST(Texture, AFailedFillLeavesItTransparent) {
    Texture t(4, 4, [](Rgba8* px) {
        px[0] = {9, 9, 9, 9}; // half written, then the decoder gives up
        return false;
    });
    // This read triggers the fill, so it has to come before the fillFailed check. The pixel
    // written before the failure must be gone too.
    EXPECT_EQ(t.getPixel(0, 0), Rgba8{});
    EXPECT_EQ(t.getPixels(0, 0, 4, 4), std::vector<Rgba8>(16));
    EXPECT_TRUE(t.fillFailed());
    t.setPixel(1, 1, {1, 2, 3, 4});
    EXPECT_EQ(t.getPixel(1, 1), (Rgba8{1, 2, 3, 4})) << "it is still a texture to write";
}

// A size no other test uses, so the kept buffers of that size are this test's own.
constexpr int oddW = 37, oddH = 41;

TEST(Texture, ADeadTexturesBufferServesTheNextOfItsSizeAndAFreshTextureIsStillTransparent) {
    const Rgba8* before = nullptr;
    {
        // Every pixel gets a non-zero alpha (255 - 36 = 219 at the least), so anything left over
        // in the reused buffer would show up as not transparent.
        Texture dirty(oddW, oddH);
        for (int y = 0; y < oddH; ++y)
            for (int x = 0; x < oddW; ++x)
                dirty.setPixel(x, y, pattern(x, y));
        // Kept only to compare addresses; the texture that owned the buffer is gone by then, so it
        // must not be read through.
        before = dirty.data();
    }
    // Measured after the dirty texture has died, so its 37 * 41 = 1517 pixels are included and
    // taking the buffer again lowers the figure by exactly that much.
    const std::size_t kept = PixelBuffers::keptBytes();
    {
        Texture fresh(oddW, oddH);
        EXPECT_EQ(fresh.data(), before) << "the dead texture's buffer is taken again";
        EXPECT_EQ(PixelBuffers::keptBytes(), kept - oddW * oddH * sizeof(Rgba8));
        EXPECT_EQ(fresh.getPixels(0, 0, oddW, oddH), std::vector<Rgba8>(oddW * oddH))
            << "a plain new texture is transparent whatever its buffer held";
    }
    // The second texture has returned the buffer by now. Only the address and the prepared state
    // are checked, not what the pixels hold.
    auto overwrite = Texture::forOverwrite(oddW, oddH);
    EXPECT_EQ(overwrite->data(), before);
    EXPECT_TRUE(overwrite->prepared());
}

TEST(Texture, OnlyAFewMegabytesOfDeadBuffersAreKept) {
    std::vector<Texture> many;
    for (int k = 0; k < 40; ++k)
        many.emplace_back(512, 513); // 1 MiB each
    // Destroying all 40 at once offers about 40 MiB for keeping. The upper bound checks the limit,
    // the lower one that the buffers are not simply all thrown away.
    many.clear();
    EXPECT_LE(PixelBuffers::keptBytes(), PixelBuffers::maxKeptBytes);
    EXPECT_GT(PixelBuffers::keptBytes(), PixelBuffers::maxKeptBytes / 2) << "what fits is kept";
}

TEST(Texture, AMovedTextureTakesItsPixelsAndItsFill) {
    std::atomic<int> runs{0};
    Texture a(3, 3, patternFill(3, 3, runs));
    // The first move happens before any pixel is needed, so the fill itself must travel. The
    // second happens after it ran, so the finished pixels must travel and replace the 1 by 1
    // texture; a count of 1 at the end shows neither move caused another fill.
    Texture b(std::move(a));
    EXPECT_EQ(b.getPixel(2, 1), pattern(2, 1));
    Texture c(1, 1);
    c = std::move(b);
    EXPECT_EQ(c.width(), 3);
    EXPECT_EQ(c.getPixel(2, 1), pattern(2, 1));
    EXPECT_EQ(runs, 1);
}

} // namespace
