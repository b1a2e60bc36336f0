// Downloaded pictures decoded by libpng and libjpeg-turbo into the texture they are kept in:
// every PNG colour type and depth and both kinds of JPEG come out right; a picture is scaled down
// to its fit as it decodes (an area average over premultiplied alpha, its aspect kept) and one
// within its fit is kept pixel for pixel; a frame other than the one the check read, too many
// scans, a stop flag, a deadline, the kept bytes and the decoder's memory each end a decode with
// a message that says which.

#include "support/PictureBytes.h"

#include "platform/http/KeptSize.h"
#include "platform/http/PictureCheck.h"
#include "platform/http/PictureDecoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Rgba8;
using platform::DecodeLimits;
using platform::PictureCheck;
using platform::PictureDecoder;
using Clock = std::chrono::steady_clock;

std::span<const unsigned char> spanOf(const std::string& bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

// Checked first, as the client does; the check's refusal is the fault then.
std::shared_ptr<engine::Texture> decode(const std::string& bytes, const DecodeLimits& limits,
                                        std::string& fault) {
    const auto header = PictureCheck::read(spanOf(bytes), 4096, fault);
    if (!header) return nullptr;
    return PictureDecoder::decode(spanOf(bytes), *header, limits, fault);
}

DecodeLimits fitting(int width, int height) {
    DecodeLimits limits;
    limits.fit.width = width;
    limits.fit.height = height;
    return limits;
}

// The picture's row y (top first) is the texture's row h - 1 - y.
Rgba8 seen(const engine::Texture& t, int x, int yFromTop) {
    return t.getPixel(x, t.height() - 1 - yFromTop);
}

// A side x side checkerboard of one-pixel black and white squares, as a 1-bit grey PNG: small to
// make, and every pixel of it to decode.
std::string checkerboardPng(int side) {
    test::PngShape shape;
    shape.width = shape.height = side;
    shape.colorType = PNG_COLOR_TYPE_GRAY;
    shape.bitDepth = 1;
    shape.compression = 1;
    shape.row = [](int y, std::vector<std::uint8_t>& row) {
        std::fill(row.begin(), row.end(), y % 2 ? 0x55 : 0xaa);
    };
    return test::pngBytes(shape);
}

// Left half one colour, right half another.
std::string halvesJpeg(int w, int h, Rgba8 left, Rgba8 right, bool progressive = false) {
    test::JpegShape shape;
    shape.width = w, shape.height = h, shape.progressive = progressive;
    shape.row = [w, left, right](int, std::vector<std::uint8_t>& row) {
        for (int x = 0; x < w; ++x) {
            const Rgba8 p = x < w / 2 ? left : right;
            row[static_cast<std::size_t>(x) * 3] = p.r;
            row[static_cast<std::size_t>(x) * 3 + 1] = p.g;
            row[static_cast<std::size_t>(x) * 3 + 2] = p.b;
        }
    };
    return test::jpegBytes(shape);
}

std::string greyJpeg(int side, std::vector<jpeg_scan_info> scans = {}, bool progressive = false) {
    test::JpegShape shape;
    shape.width = shape.height = side;
    shape.components = 1;
    shape.progressive = progressive;
    shape.scans = std::move(scans);
    shape.row = [](int y, std::vector<std::uint8_t>& row) {
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = static_cast<std::uint8_t>((x + static_cast<std::size_t>(y)) * 7 % 256);
    };
    return test::jpegBytes(shape);
}

// Rows of raw bytes for a PngShape, top first.
std::function<void(int, std::vector<std::uint8_t>&)> rowsOf(std::vector<std::vector<std::uint8_t>> rows) {
    return [rows = std::move(rows)](int y, std::vector<std::uint8_t>& row) {
        row = rows[static_cast<std::size_t>(y)];
    };
}

test::PngShape pngShape(int w, int h, int colorType, int bitDepth,
                        std::vector<std::vector<std::uint8_t>> rows) {
    test::PngShape shape;
    shape.width = w, shape.height = h, shape.colorType = colorType, shape.bitDepth = bitDepth;
    shape.row = rowsOf(std::move(rows));
    return shape;
}

TEST(PictureDecoder, DecodesEveryKindOfPictureTheGameTakes) {
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    const Rgba8 clear{0, 0, 0, 0}, grey{128, 128, 128, 255};

    test::PngShape palette = pngShape(4, 1, PNG_COLOR_TYPE_PALETTE, 4, {{0x01, 0x23}});
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    palette.paletteAlpha = {255, 128, 0}; // the fourth entry stays opaque
    test::PngShape greyKey = pngShape(3, 1, PNG_COLOR_TYPE_GRAY, 8, {{0, 77, 255}});
    greyKey.transparent = png_color_16{0, 0, 0, 0, 77}; // grey 77 is clear
    test::PngShape rgbKey = pngShape(2, 1, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 9, 8, 7}});
    rgbKey.transparent = png_color_16{0, 9, 8, 7, 0};
    std::vector<Rgba8> twentyFive; // for the interlaced one: every pixel different
    for (int i = 0; i < 25; ++i)
        twentyFive.push_back({static_cast<std::uint8_t>(i * 10), static_cast<std::uint8_t>(250 - i * 10),
                              static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(255 - i)});

    struct Case {
        const char* name;
        std::string bytes;
        int width, height;
        std::vector<Rgba8> topDown; // expected; for a JPEG only the pixels given in `at`
        int tolerance = 0;
        std::vector<std::pair<int, int>> at = {};
    };
    const Case cases[] = {
        {"RGBA 8",
         test::rgbaPng(2, 2, {red, clear, {0, 0, 0, 128}, white}),
         2,
         2,
         {red, clear, {0, 0, 0, 128}, white}},
        {"RGB 8",
         test::pngBytes(pngShape(2, 1, PNG_COLOR_TYPE_RGB, 8, {{255, 0, 0, 0, 0, 255}})),
         2,
         1,
         {red, blue}},
        {"grey 8",
         test::pngBytes(pngShape(2, 1, PNG_COLOR_TYPE_GRAY, 8, {{0, 128}})),
         2,
         1,
         {{0, 0, 0, 255}, grey}},
        {"grey 1",
         test::pngBytes(pngShape(3, 1, PNG_COLOR_TYPE_GRAY, 1, {{0xa0}})),
         3,
         1,
         {white, {0, 0, 0, 255}, white}},
        {"grey 16",
         test::pngBytes(pngShape(2, 1, PNG_COLOR_TYPE_GRAY, 16, {{0xff, 0xff, 0x80, 0x00}})),
         2,
         1,
         {white, grey}},
        {"grey and alpha 8",
         test::pngBytes(pngShape(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{200, 100}})),
         1,
         1,
         {{200, 200, 200, 100}}},
        {"RGBA 16",
         test::pngBytes(
             pngShape(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {{0xff, 0xff, 0, 0, 0x80, 0x00, 0x80, 0x00}})),
         1,
         1,
         {{255, 0, 128, 128}}},
        {"palette 4 with tRNS",
         test::pngBytes(palette),
         4,
         1,
         {red, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 255}}},
        {"grey with a clear value", test::pngBytes(greyKey), 3, 1, {{0, 0, 0, 255}, {77, 77, 77, 0}, white}},
        {"RGB with a clear colour", test::pngBytes(rgbKey), 2, 1, {{1, 2, 3, 255}, {9, 8, 7, 0}}},
        {"interlaced RGBA", test::rgbaPng(5, 5, twentyFive, true), 5, 5, twentyFive},
        {"baseline JPEG",
         halvesJpeg(64, 32, red, blue),
         64,
         32,
         {red, blue, red, blue},
         12,
         {{8, 8}, {56, 8}, {8, 24}, {56, 24}}},
        {"progressive JPEG",
         halvesJpeg(64, 32, green, white, true),
         64,
         32,
         {green, white, green, white},
         12,
         {{8, 8}, {56, 8}, {8, 24}, {56, 24}}},
        {"grey JPEG", greyJpeg(16), 16, 16, {{0, 0, 0, 255}, {105, 105, 105, 255}}, 6, {{0, 0}, {7, 8}}},
    };
    for (const Case& c : cases) {
        std::string fault;
        const auto t = decode(c.bytes, fitting(1080, 1920), fault);
        ASSERT_TRUE(t) << c.name << ": " << fault;
        EXPECT_EQ(fault, "") << c.name;
        ASSERT_EQ(t->width(), c.width) << c.name;
        ASSERT_EQ(t->height(), c.height) << c.name;
        for (std::size_t i = 0; i < c.topDown.size(); ++i) {
            const int x = c.at.empty() ? static_cast<int>(i) % c.width : c.at[i].first;
            const int y = c.at.empty() ? static_cast<int>(i) / c.width : c.at[i].second;
            const Rgba8 want = c.topDown[i], got = seen(*t, x, y);
            EXPECT_NEAR(got.r, want.r, c.tolerance) << c.name << " at " << x << ", " << y;
            EXPECT_NEAR(got.g, want.g, c.tolerance) << c.name << " at " << x << ", " << y;
            EXPECT_NEAR(got.b, want.b, c.tolerance) << c.name << " at " << x << ", " << y;
            EXPECT_EQ(got.a, want.a) << c.name << " at " << x << ", " << y;
        }
    }
}

TEST(PictureDecoder, KeepsTheAspectNeverEnlargesAndKeepsAPixelASide) {
    struct Case {
        int w, h, fitW, fitH, keptW, keptH;
    };
    const Case cases[] = {
        {2000, 1000, 1080, 1920, 1080, 540},  {1000, 2000, 1080, 1920, 960, 1920},
        {4096, 4096, 1080, 1920, 1080, 1080}, {300, 200, 1080, 1920, 300, 200},
        {4096, 1, 1080, 1920, 1080, 1},       {1, 4096, 1080, 1920, 1, 1920},
        {1081, 3, 1080, 1920, 1080, 3},       {5, 5, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const auto kept = platform::KeptSize::of(c.w, c.h, {c.fitW, c.fitH});
        EXPECT_EQ(kept.width, c.keptW) << c.w << " x " << c.h << " into " << c.fitW << " x " << c.fitH;
        EXPECT_EQ(kept.height, c.keptH) << c.w << " x " << c.h << " into " << c.fitW << " x " << c.fitH;
    }
    // And a picture decoded at it.
    std::string fault;
    const auto t =
        decode(halvesJpeg(2000, 1000, {255, 0, 0, 255}, {0, 0, 255, 255}), fitting(1080, 1920), fault);
    ASSERT_TRUE(t) << fault;
    EXPECT_EQ(t->width(), 1080);
    EXPECT_EQ(t->height(), 540);
}

TEST(PictureDecoder, APictureWithinItsFitIsKeptPixelForPixel) {
    std::vector<Rgba8> pixels;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 37 * 23; ++i) {
        seed = seed * 1103515245u + 12345u;
        pixels.push_back({static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                          static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 4)});
    }
    std::string fault;
    const auto t = decode(test::rgbaPng(37, 23, pixels), fitting(37, 23), fault);
    ASSERT_TRUE(t) << fault;
    ASSERT_EQ(t->width(), 37);
    ASSERT_EQ(t->height(), 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(seen(*t, x, y), pixels[static_cast<std::size_t>(y * 37 + x)]) << x << ", " << y;
}

TEST(PictureDecoder, ABigCheckerboardScaledDownAveragesToItsMidGrey) {
    std::string fault;
    const auto t = decode(checkerboardPng(4096), fitting(1080, 1920), fault);
    ASSERT_TRUE(t) << fault;
    ASSERT_EQ(t->width(), 1080);
    ASSERT_EQ(t->height(), 1080);
    // Each kept pixel averages about 3.8 x 3.8 squares: off the half by at most half a square's
    // worth over its 14.4 (3.5%, 9 levels). Over the whole picture nothing is lost.
    double sum = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1080; ++x) {
            const Rgba8 p = t->getPixel(x, y);
            ASSERT_NEAR(p.r, 127.5, 10) << x << ", " << y;
            ASSERT_EQ(p.g, p.r);
            ASSERT_EQ(p.b, p.r);
            ASSERT_EQ(p.a, 255);
            sum += p.r;
        }
    EXPECT_NEAR(sum / (1080.0 * 1080.0), 127.5, 0.5);
}

TEST(PictureDecoder, ScalingAveragesOverAlphaSoAClearPixelLendsNoColour) {
    // Opaque red beside clear green: half-transparent red, not a muddy half-green.
    const std::string png =
        test::rgbaPng(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 0}});
    std::string fault;
    const auto t = decode(png, fitting(1, 1), fault);
    ASSERT_TRUE(t) << fault;
    ASSERT_EQ(t->width(), 1);
    EXPECT_EQ(t->getPixel(0, 0), (Rgba8{255, 0, 0, 128}));
}

TEST(PictureDecoder, AJpegIsScaledByTheLibraryThenToItsExactSize) {
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const std::string jpeg = halvesJpeg(1600, 1200, red, blue);
    struct Case {
        int fit, keptW, keptH;
    };
    // 400 x 300 is the library's own 2/8; 300 x 225 is 2/8, then boxed down.
    for (const Case& c : {Case{400, 400, 300}, Case{300, 300, 225}, Case{1600, 1600, 1200}}) {
        std::string fault;
        const auto t = decode(jpeg, fitting(c.fit, c.fit), fault);
        ASSERT_TRUE(t) << fault;
        ASSERT_EQ(t->width(), c.keptW);
        ASSERT_EQ(t->height(), c.keptH);
        for (const auto& [x, want] : {std::pair{c.keptW / 8, red}, {c.keptW * 7 / 8, blue}}) {
            const Rgba8 got = seen(*t, x, c.keptH / 2);
            EXPECT_NEAR(got.r, want.r, 10) << c.fit << ": " << x;
            EXPECT_NEAR(got.g, want.g, 10) << c.fit << ": " << x;
            EXPECT_NEAR(got.b, want.b, 10) << c.fit << ": " << x;
            EXPECT_EQ(got.a, 255);
        }
    }
}

TEST(PictureDecoder, AFrameHiddenFromTheCheckIsRefusedByTheDecodersOwnHeaderRead) {
    // As an older check read it: a 16 x 16 JPEG. libjpeg finds 65500 x 65500.
    PictureCheck asCheckedBefore;
    asCheckedBefore.format = PictureCheck::Format::Jpeg;
    asCheckedBefore.width = asCheckedBefore.height = 16;
    const std::string hidden = test::jpegWithHiddenFrame();
    std::string fault;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(PictureDecoder::decode(spanOf(hidden), asCheckedBefore, fitting(1080, 1920), fault));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "")
        << "libjpeg's warning of the stray bytes is not printed";
    EXPECT_EQ(fault, "the JPEG picture's frame is 65500 x 65500 pixels, not the 16 x 16 of its header");
    // And the check itself now stops it first.
    EXPECT_FALSE(decode(hidden, fitting(1080, 1920), fault));
    EXPECT_EQ(fault, "a JPEG picture whose segments are damaged");
}

TEST(PictureDecoder, AJpegOfTooManyScansIsRefusedByItsCount) {
    const std::string manyScans = greyJpeg(16, test::manyScanScript(4)); // 316 scans
    std::string fault;
    EXPECT_FALSE(decode(manyScans, fitting(1080, 1920), fault));
    EXPECT_EQ(fault, "a JPEG picture of more than 300 scans");
    DecodeLimits more = fitting(1080, 1920);
    more.maxScans = 316;
    EXPECT_TRUE(decode(manyScans, more, fault)) << "the file itself is sound: " << fault;
}

TEST(PictureDecoder, APastDeadlineEndsTheDecode) {
    DecodeLimits limits = fitting(1080, 1920);
    limits.deadline = Clock::now() - std::chrono::milliseconds(1);
    for (const std::string& bytes : {test::rgbaPng(2, 2, std::vector<Rgba8>(4)), greyJpeg(16)}) {
        std::string fault;
        EXPECT_FALSE(decode(bytes, limits, fault));
        EXPECT_EQ(fault, "the picture took longer than its time to decode");
    }
}

TEST(PictureDecoder, KeptBytesOverTheLimitAreRefusedBeforeAnyPixelIsRead) {
    // No pixels at all in the file: a decoder that read on would say the file ends early.
    DecodeLimits limits = fitting(1080, 1920);
    limits.fit.maxBytes = 1080 * 1080 * 4 - 1;
    std::string fault;
    EXPECT_FALSE(decode(test::pngHeaderOnly(4096, 4096), limits, fault));
    EXPECT_EQ(fault, "a picture kept at 1080 x 1080 pixels takes 4665600 bytes, more than its 4665599");
    EXPECT_FALSE(decode(test::jpegHeaderOnly(4096, 4096), limits, fault));
    EXPECT_EQ(fault, "a picture kept at 1080 x 1080 pixels takes 4665600 bytes, more than its 4665599");
    limits.fit.maxBytes = 10 * 10 * 4; // exactly what is kept
    EXPECT_TRUE(decode(test::rgbaPng(10, 10, std::vector<Rgba8>(100)), limits, fault)) << fault;
}

TEST(PictureDecoder, TheDecodersMemoryIsHeldToItsLimit) {
    // A progressive picture is held whole in the library's coefficients (2 bytes a sample): 4096 x
    // 4096 of three full-size components is 96 MB, refused from its header alone.
    std::string big = test::jpegHeaderOnly(4096, 4096, 0xc2);
    big.replace(big.size() - 8, 1, "\x11"); // the first component not subsampled either
    big += std::string("\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x00\x00", 14) + "\xff\xd9";
    std::string fault;
    EXPECT_FALSE(decode(big, fitting(1080, 1920), fault));
    EXPECT_EQ(fault, "a JPEG picture that needs more than 64 MB to decode");

    // A real one, 512 x 512 grey (512 KB of coefficients), under a lower limit and the usual one.
    const std::string progressive = greyJpeg(512, {}, true);
    DecodeLimits small = fitting(1080, 1920);
    small.maxDecoderMemory = 256 << 10;
    EXPECT_FALSE(decode(progressive, small, fault));
    EXPECT_EQ(fault, "a JPEG picture that needs more than 256 KB to decode");
    EXPECT_TRUE(decode(progressive, fitting(1080, 1920), fault)) << fault;

    // libpng's own allocations count too.
    small.maxDecoderMemory = 1000;
    EXPECT_FALSE(decode(test::rgbaPng(2, 2, std::vector<Rgba8>(4)), small, fault));
    EXPECT_EQ(fault, "a PNG picture that needs more than 1000 bytes to decode");
}

TEST(PictureDecoder, DamagedAndRefusedFilesSayWhy) {
    const std::string png = test::rgbaPng(8, 8, std::vector<Rgba8>(64, {1, 2, 3, 4}));
    const std::string jpeg = greyJpeg(64);
    // Restart markers after every block, each renumbered: the library resynchronises at every one.
    test::JpegShape restarts;
    restarts.width = restarts.height = 64;
    restarts.components = 1;
    restarts.restartInterval = 1;
    restarts.row = [](int y, std::vector<std::uint8_t>& row) { std::fill(row.begin(), row.end(), y * 4); };
    std::string garbled = test::jpegBytes(restarts);
    for (std::size_t i = 1; i < garbled.size(); ++i)
        if (garbled[i - 1] == '\xff' && (garbled[i] & 0xf8) == 0xd0)
            garbled[i] = static_cast<char>(0xd0 | ((garbled[i] + 3) & 7));
    test::JpegShape cmyk;
    cmyk.width = cmyk.height = 8;
    cmyk.components = 4;
    cmyk.row = [](int, std::vector<std::uint8_t>& row) { std::fill(row.begin(), row.end(), 40); };
    test::PngShape wide = pngShape(200, 100, PNG_COLOR_TYPE_GRAY, 8, {});
    wide.interlaced = true;
    wide.row = [](int, std::vector<std::uint8_t>& row) { std::fill(row.begin(), row.end(), 9); };
    struct Case {
        const char* name;
        std::string bytes;
        std::string fault;
    };
    const Case cases[] = {
        {"a PNG cut short", png.substr(0, png.size() - 20), "a PNG picture cut short"},
        {"a PNG of damaged pixels",
         png.substr(0, 33) + std::string("\x00\x00\x00\x08IDATjunkjunk\x01\x02\x03\x04", 20),
         "cannot decode the picture (IDAT: incorrect header check)"},
        {"a JPEG cut short", jpeg.substr(0, jpeg.size() / 2), "a JPEG picture cut short"},
        {"a JPEG of damaged data", garbled, "a JPEG picture whose data is damaged"},
        {"a CMYK JPEG", test::jpegBytes(cmyk),
         "a CMYK JPEG picture, which is not taken (only RGB and grey ones are)"},
        {"a big interlaced PNG", test::pngBytes(wide),
         "an interlaced PNG picture of 200 x 100 pixels, which is taken only at its own size, not scaled to "
         "100 x 50"},
    };
    for (const Case& c : cases) {
        std::string fault;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(decode(c.bytes, fitting(100, 100), fault)) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(fault, c.fault) << c.name;
    }
}

TEST(PictureDecoder, ABenignFlawIsPassedOverInSilence) {
    // A text chunk with a wrong CRC: libpng warns, and the picture is still good.
    std::string png = test::rgbaPng(2, 1, {{9, 9, 9, 255}, {7, 7, 7, 255}});
    std::string text;
    test::putBe(text, 5, 4);
    text += std::string("tEXta\0bcd", 9);
    test::putBe(text, 0x12345678, 4);
    png.insert(33, text);
    std::string fault;
    testing::internal::CaptureStderr();
    const auto t = decode(png, fitting(10, 10), fault);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(t) << fault;
    EXPECT_EQ(seen(*t, 1, 0), (Rgba8{7, 7, 7, 255}));
}

// A stop flag set from another thread while a long decode runs: the decode ends "cancelled" in a
// small part of the time a whole one takes.
TEST(PictureDecoderStop, AStopFlagSetFromAnotherThreadEndsTheDecodeAtOnce) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"a big PNG", checkerboardPng(4096)},
        {"a big progressive JPEG", greyJpeg(2048, {}, true)},
    };
    for (const Case& c : cases) {
        DecodeLimits limits = fitting(1080, 1920);
        std::string fault;
        const auto started = Clock::now();
        ASSERT_TRUE(decode(c.bytes, limits, fault)) << c.name << ": " << fault;
        const auto whole = Clock::now() - started;

        std::atomic<bool> stop{false};
        limits.stop = &stop;
        Clock::time_point stoppedAt;
        std::thread stopper([&] {
            std::this_thread::sleep_for(whole / 20);
            stoppedAt = Clock::now();
            stop = true;
        });
        const auto texture = decode(c.bytes, limits, fault);
        const auto ended = Clock::now();
        stopper.join();
        EXPECT_FALSE(texture) << c.name;
        EXPECT_EQ(fault, "cancelled") << c.name;
        EXPECT_LT(ended - stoppedAt, whole / 4) << c.name;
    }
}

} // namespace
