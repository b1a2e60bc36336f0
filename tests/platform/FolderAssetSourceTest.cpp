// Pictures and sounds read from a folder: a PNG arrives with its size and pixels, bottom row first;
// a WAV arrives with its length; a missing or broken file gives null and one log line.

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include "base/Log.h"
#include "platform/assets/FolderAssetSource.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Rgba8;
using platform::FolderAssetSource;

// Tests write real files into a temporary folder with writePng, writeBytes or wavBytes, build a
// FolderAssetSource over it, and check the sprites and clips it serves. The log is captured
// alongside, so a test can hold the source to silence on success and to a single line on failure.
// The folder and the captured lines are per-test state, because gtest builds a new fixture for
// every test.
class FolderAssetSourceTest : public ::testing::Test {
protected:
    // Rows given top to bottom, as the picture is seen and stored.
    void writePng(const std::string& name, int w, int h, const std::vector<Rgba8>& topDown) {
        // A name may hold a subfolder, as "ui/probe" does, and saving does not create one. For a
        // plain name the parent is the temporary folder itself and the call changes nothing.
        fs::create_directories((folder / name).parent_path());
        // RGBA32 names the byte order in memory, red first, whatever the machine's endianness, so
        // the four bytes can be written one by one below.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba8 p = topDown[static_cast<std::size_t>(y * w + x)];
                // Rows are stepped by pitch, not by w * 4, because SDL may pad a row. The source
                // index y * w + x has no padding, so topDown must hold at least w * h colours.
                auto* dst = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                dst[0] = p.r, dst[1] = p.g, dst[2] = p.b, dst[3] = p.a;
            }
        ASSERT_EQ(IMG_SavePNG(s, (folder / (name + ".png")).string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    void writeBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories((folder / file).parent_path());
        // The stream closes as the function returns, so the bytes are in the file before the test
        // goes on to read it.
        std::ofstream out(folder / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The shape of a PCM sound to build. A frame is one sample for every channel, so the length in
    // seconds is frames / sampleRate, whatever the channels and bits.
    struct WavShape {
        std::uint32_t sampleRate;
        std::uint16_t channels, bits;
        std::uint32_t frames;
        bool listChunkFirst; // many editors put a LIST chunk before "fmt "
    };
    // Builds a whole WAV file in memory: the RIFF header, an optional LIST chunk, the format
    // chunk, then silent data. Without LIST the data starts at byte 44, so 100 mono 16-bit frames
    // give 44 + 200 = 244 bytes. Tests that damage a file count on these fixed offsets.
    static std::vector<std::uint8_t> wavBytes(const WavShape& w) {
        std::vector<std::uint8_t> b;
        // Appends exactly four characters, so a shorter tag needs its padding space, as in "fmt ".
        auto text = [&](const char* t) { b.insert(b.end(), t, t + 4); };
        auto u16 = [&](std::uint32_t v) { b.push_back(v & 0xff), b.push_back((v >> 8) & 0xff); };
        // Low half first, and u16 puts the low byte first, which gives the little-endian order
        // that RIFF uses.
        auto u32 = [&](std::uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
        // Bytes in a frame, then bytes in all frames. Stereo at 24 bits gives 2 * 24 / 8 = 6, and
        // 12000 such frames give 72000 bytes.
        const std::uint32_t block = w.channels * w.bits / 8u, data = w.frames * block;
        text("RIFF");
        u32(0); // patched below
        text("WAVE");
        if (w.listChunkFirst) {
            text("LIST");
            // The stated size counts "INFO" and the 'x' but not the zero after them. RIFF chunks
            // start on even offsets, so a reader that skips just 5 bytes lands on the padding and
            // misses "fmt ".
            u32(5); // odd: padded to 6
            text("INFO");
            b.push_back('x');
            b.push_back(0);
        }
        text("fmt ");
        u32(16);
        u16(1);
        u16(w.channels);
        u32(w.sampleRate);
        // Bytes per second. With the data size it gives the length as well: 72000 / (48000 * 6) =
        // 0.25 s.
        u32(w.sampleRate * block);
        u16(block);
        u16(w.bits);
        text("data");
        u32(data);
        b.resize(b.size() + data, 0);
        // The RIFF size leaves out its own tag and size field, 8 bytes in all. It is known only
        // once the data has been added, hence the zero written earlier.
        const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
        for (int k = 0; k < 4; ++k)
            b[4 + k] = static_cast<std::uint8_t>(riff >> (8 * k));
        return b;
    }

    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    int logLinesMentioning(const std::string& text) const {
        int n = 0;
        for (const auto& l : logLines)
            n += l.find(text) != std::string::npos;
        return n;
    }

    // Members are built in this order: folder takes its path from scratch, and logLines refers
    // into log, so neither may move above its source.
    test::TempFolder scratch;
    fs::path folder = scratch.path();
    test::LogCapture log;
    // A reference, not a copy: clearing it clears the capture itself, and lines logged later show
    // up in it.
    std::vector<std::string>& logLines = log.lines;
};

TEST_F(FolderAssetSourceTest, PictureKeepsItsSizeAndPixelsWithTheBottomRowFirst) {
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, clear{10, 20, 30, 0},
        halfWhite{255, 255, 255, 128}, grey{7, 77, 177, 200};
    // Seen top to bottom: red green blue / clear halfWhite grey.
    writePng("ui/probe", 3, 2, {red, green, blue, clear, halfWhite, grey});
    FolderAssetSource assets(folder);
    auto sprite = assets.sprite("ui/probe");
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture);
    const auto& t = *sprite->texture;
    ASSERT_EQ(t.width(), 3);
    ASSERT_EQ(t.height(), 2);
    struct Case {
        int x, y;
        Rgba8 expected;
    };
    // y = 0 is the row given last to writePng, so (0, 0) is clear and (0, 1) is red. Unequal width
    // and height and six different colours make a flipped or transposed picture fail.
    for (Case c : {Case{0, 0, clear}, Case{1, 0, halfWhite}, Case{2, 0, grey}, Case{0, 1, red},
                   Case{1, 1, green}, Case{2, 1, blue}}) {
        const Rgba8 got = t.getPixel(c.x, c.y);
        // Alpha is checked for all six pixels, including the transparent one whose colour is left
        // out below.
        EXPECT_EQ(got.a, c.expected.a) << "at (" << c.x << ", " << c.y << ")";
        if (c.expected.a > 0) { // the colour of an invisible pixel is the encoder's business
            EXPECT_EQ(got, c.expected) << "at (" << c.x << ", " << c.y << ")";
        }
    }
    EXPECT_EQ(sprite->name, "ui/probe");
    // With nothing but a picture to go by, the sprite covers all of it, turns about its centre and
    // counts 100 pixels to a unit.
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 3, 2}));
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(FolderAssetSourceTest, PictureIsReadOnceAndShared) {
    writePng("dot", 1, 1, {Rgba8{1, 2, 3, 255}});
    FolderAssetSource assets(folder);
    auto first = assets.sprite("dot");
    ASSERT_TRUE(first);
    // With the file gone, the second ask can be met only from what the source has kept. The test
    // wants the same sprite back, not an equal copy.
    fs::remove(folder / "dot.png");
    EXPECT_EQ(assets.sprite("dot"), first);
}

TEST_F(FolderAssetSourceTest, APictureIsDecodedWhenFirstNeededAndNeverAgain) {
    const Rgba8 a{10, 20, 30, 255}, b{40, 50, 60, 255};
    writePng("ui/pair", 2, 1, {a, b});
    FolderAssetSource assets(folder);
    auto sprite = assets.sprite("ui/pair");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->width(), 2) << "the size comes from the header";
    EXPECT_FALSE(sprite->texture->prepared()) << "serving the sprite decodes nothing";
    // The first pixel read is what triggers decoding: prepared() is false just before it and true
    // just after.
    EXPECT_EQ(sprite->texture->getPixel(1, 0), b);
    EXPECT_TRUE(sprite->texture->prepared());
    // Another picture in its place: a second use, and a second ask for the sprite, see the first.
    writePng("ui/pair", 2, 1, {b, a});
    // The file now holds b then a, so a fresh decode would give a at x = 1. Getting b shows that
    // the decoded pixels were kept.
    EXPECT_EQ(sprite->texture->getPixel(1, 0), b);
    EXPECT_EQ(assets.sprite("ui/pair")->texture->getPixel(1, 0), b);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(FolderAssetSourceTest, APictureThatFailsToDecodeSaysWhyOnceAndShowsTransparent) {
    std::vector<Rgba8> px(16 * 16, Rgba8{200, 100, 50, 255});
    writePng("ui/damaged", 16, 16, px);
    // Damage the picture's data; its signature, header and end stay whole, so it passes the
    // start-up check and is served.
    std::vector<char> bytes;
    {
        std::ifstream in(folder / "ui/damaged.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string file(bytes.begin(), bytes.end());
    // Finds the tag of the first compressed data chunk. The chunk's length field stands before the
    // tag and is left as it was.
    const auto idat = file.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // Overwrites up to eight bytes just after the four-letter tag, where the compressed stream
    // begins. The second condition keeps the loop inside the file.
    for (std::size_t k = idat + 4; k < idat + 12 && k < bytes.size(); ++k)
        bytes[k] = static_cast<char>(0x5a);
    {
        std::ofstream out(folder / "ui/damaged.png", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    FolderAssetSource assets(folder);
    auto sprite = assets.sprite("ui/damaged");
    ASSERT_TRUE(sprite);
    // Reading the pixels is what brings the failure out, since the sprite itself was served. The
    // answer is still a full block of 256 default pixels, not an empty vector.
    EXPECT_EQ(sprite->texture->getPixels(0, 0, 16, 16), std::vector<Rgba8>(16 * 16));
    EXPECT_TRUE(sprite->texture->fillFailed());
    // Another read after the failure. The single log line required below shows that it neither
    // reports again nor needs a good file.
    EXPECT_EQ(sprite->texture->getPixel(3, 3), Rgba8{});
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLinesMentioning("cannot decode " + (folder / "ui/damaged.png").string()), 1) << logLines[0];
    EXPECT_EQ(logLinesMentioning("it shows transparent"), 1) << logLines[0];
}

TEST_F(FolderAssetSourceTest, MissingOrBrokenPictureGivesNullAndOneLogLine) {
    // The signature is right and the header chunk announces 13 bytes, but only 3 follow.
    writeBytes("broken.png",
               {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2, 3});
    writeBytes("text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    FolderAssetSource assets(folder);
    for (const std::string name : {"absent", "broken", "text"}) {
        // Emptied for every name, so the count below belongs to this name alone. Two asks must
        // leave one line: the second null comes without another report.
        logLines.clear();
        EXPECT_EQ(assets.sprite(name), nullptr) << name;
        EXPECT_EQ(assets.sprite(name), nullptr) << name;
        ASSERT_EQ(logLines.size(), 1u) << name;
        EXPECT_EQ(logLinesMentioning((folder / (name + ".png")).string()), 1) << logLines[0];
    }
}

TEST_F(FolderAssetSourceTest, SoundKnowsItsLengthFromTheWaveHeader) {
    struct Case {
        const char* name;
        WavShape shape;
        float seconds;
    };
    // Seconds are frames over rate: 11025 / 22050 = 0.5 and 88200 / 44100 = 2. The rows vary
    // channels and bits, so a reader that mistakes samples or bytes for frames fails, and the last
    // puts a LIST chunk before the format.
    const Case cases[] = {
        {"mono", {22050, 1, 16, 11025, false}, 0.5f},
        {"stereo", {44100, 2, 16, 88200, false}, 2.0f},
        {"byte", {8000, 1, 8, 2000, false}, 0.25f},
        {"listed", {48000, 2, 24, 12000, true}, 0.25f},
    };
    for (const Case& c : cases)
        writeBytes(std::string("sounds/") + c.name + ".wav", wavBytes(c.shape));
    FolderAssetSource assets(folder);
    for (const Case& c : cases) {
        auto clip = assets.clip(std::string("sounds/") + c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->name, std::string("sounds/") + c.name);
        EXPECT_FLOAT_EQ(clip->lengthSeconds, c.seconds) << c.name;
    }
    EXPECT_EQ(assets.clip("sounds/mono"), assets.clip("sounds/mono"));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(FolderAssetSourceTest, OggSoundIsFoundWithoutItsLength) {
    // Only the four-byte Ogg tag, with no sound behind it: the clip is served all the same, with
    // length 0 and its name set.
    writeBytes("music.ogg", {'O', 'g', 'g', 'S'});
    FolderAssetSource assets(folder);
    auto clip = assets.clip("music");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "music");
    EXPECT_EQ(clip->lengthSeconds, 0);
}

TEST_F(FolderAssetSourceTest, MissingOrBrokenSoundGivesNullAndOneLogLine) {
    auto truncated = wavBytes({22050, 1, 16, 100, false});
    // The format chunk's body runs from byte 20 to 35, so 10 of its 16 bytes remain.
    truncated.resize(30); // cut inside the format chunk
    auto noFormat = wavBytes({22050, 1, 16, 100, false});
    // Bytes 12 to 15 hold the tag because no LIST chunk was asked for. The chunk's size stays
    // right, so a reader can step over it and then meets data with no format known.
    noFormat[12] = 'j', noFormat[13] = 'u', noFormat[14] = 'n',
    noFormat[15] = 'k'; // "fmt " renamed: data comes first
    writeBytes("truncated.wav", truncated);
    writeBytes("noformat.wav", noFormat);
    // The first tag is RIFX where the other files have RIFF, though the WAVE tag is in place.
    writeBytes("text.wav", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    FolderAssetSource assets(folder);
    for (const std::string name : {"absent", "truncated", "noformat", "text"}) {
        logLines.clear();
        EXPECT_EQ(assets.clip(name), nullptr) << name;
        EXPECT_EQ(assets.clip(name), nullptr) << name;
        ASSERT_EQ(logLines.size(), 1u) << name;
        // Matched without an extension, unlike the pictures: a sound may be a .wav or a .ogg, as
        // the tests above show.
        EXPECT_EQ(logLinesMentioning((folder / name).string()), 1) << logLines[0];
    }
}

TEST_F(FolderAssetSourceTest, GameAssetsLoad) {
    // Reads the assets of the source tree, not the temporary folder, so renaming or breaking one
    // of the files listed here fails this test.
    FolderAssetSource assets(fs::path(TINCT_SOURCE_DIR) / "assets");
    for (const char* name :
         {"shapes/layer", "masks/mask00", "masks/mask15", "icons/mask07", "frames/mask03", "ui/diamond"})
        EXPECT_TRUE(assets.sprite(name)) << name;
    for (const char* name :
         {"sounds/music", "sounds/dip", "sounds/continue", "sounds/levelcomplete", "sounds/click"}) {
        auto clip = assets.clip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->lengthSeconds, 0) << name;
    }
    EXPECT_TRUE(logLines.empty());
}

} // namespace
