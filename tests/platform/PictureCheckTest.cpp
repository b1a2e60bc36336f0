// A downloaded picture's first bytes and header, read before decoding: PNG and JPEG give their
// size, anything else, a cut-short header or a side over the limit is refused with the reason.

#include "support/PictureBytes.h"

#include "platform/http/PictureCheck.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

using platform::PictureCheck;
using Format = PictureCheck::Format;

// Feeds whole and deliberately broken picture files to the header check and compares the format
// and size it finds, or the exact reason it gives. The files come as strings, from real encoders
// or as bare headers, and this helper hands their bytes on as a span with a limit of 4096 a side
// unless a test sets its own. Accepted files come first, then refused ones, then JPEGs with bytes
// between segments that could mislead a walk, and last the limit itself.
std::optional<PictureCheck> check(const std::string& bytes, std::string& fault, int maxSide = 4096) {
    return PictureCheck::read(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
                              maxSide, fault);
}

// A JPEG whose frame header comes after a DHT segment, whose marker (C4) sits among the frame
// markers' but is not one.
std::string jpegWithTablesFirst(std::uint32_t w, std::uint32_t h) {
    std::string b("\xff\xd8\xff\xc4", 4);
    // A segment's length counts its own two bytes, so 5 means that three bytes of data follow.
    test::putBe(b, 5, 2);
    // The explicit count keeps the leading zero byte, at which a plain C string would end.
    b += std::string("\x00\x01\x02", 3);
    b += std::string("\xff\xff", 2); // a fill byte before the next marker
    // Drops the second header's own FF D8, because a start of picture in the middle of a file is
    // refused as damage.
    return b + test::jpegHeaderOnly(w, h).substr(2);
}

TEST(PictureCheck, ReadsTheSizeOfPngAndJpegHeaders) {
    const std::vector<engine::Rgba8> red(6 * 4, {255, 0, 0, 255});
    struct Case {
        const char* name;
        std::string bytes;
        Format format;
        int width, height;
    };
    const Case cases[] = {
        {"a real PNG", test::pictureBytes(test::PictureFile::Png, 6, 4, red), Format::Png, 6, 4},
        {"a real JPEG", test::pictureBytes(test::PictureFile::Jpeg, 6, 4, red), Format::Jpeg, 6, 4},
        {"a PNG header at the limit", test::pngHeaderOnly(4096, 1), Format::Png, 4096, 1},
        {"a baseline JPEG header", test::jpegHeaderOnly(640, 480), Format::Jpeg, 640, 480},
        {"a progressive JPEG header", test::jpegHeaderOnly(33, 4096, 0xc2), Format::Jpeg, 33, 4096},
        {"a JPEG with its tables first", jpegWithTablesFirst(100, 50), Format::Jpeg, 100, 50},
    };
    for (const Case& c : cases) {
        std::string fault;
        const auto found = check(c.bytes, fault);
        // Stops here on a refusal, since the lines below read through the result.
        ASSERT_TRUE(found) << c.name << ": " << fault;
        EXPECT_EQ(found->format, c.format) << c.name;
        EXPECT_EQ(found->width, c.width) << c.name;
        EXPECT_EQ(found->height, c.height) << c.name;
    }
}

TEST(PictureCheck, RefusesWhatIsNotAPictureOrTooLarge) {
    const std::string png = test::pngHeaderOnly(10, 10);
    const std::string jpeg = test::jpegHeaderOnly(10, 10);
    struct Case {
        const char* name;
        std::string bytes;
        std::string fault;
    };
    // The offsets follow the file layouts. A PNG has 8 signature bytes, then 8 of chunk length and
    // type, so a cut at 20 keeps the width and loses the height. A width of 2^32 - 1 does not fit
    // an int and is reported as the largest one, 2147483647, not as a negative number. In the
    // JPEG, bytes 4 and 5 are the first segment's length: 1 is less than the two bytes the length
    // itself takes, and 5 ends the segment at offset 9, inside its data.
    const Case cases[] = {
        {"nothing", "", "not a PNG or JPEG picture"},
        {"a web page", "<html><body>hello</body></html>", "not a PNG or JPEG picture"},
        {"a GIF", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG picture"},
        {"a PNG signature alone", png.substr(0, 8), "a PNG picture without its IHDR header"},
        {"a PNG cut inside IHDR", png.substr(0, 20), "a PNG picture without its IHDR header"},
        {"a PNG of 5000 x 5000", test::pngHeaderOnly(5000, 5000),
         "a picture of 5000 x 5000 pixels, more than 4096 a side"},
        {"a PNG of 1 x 4097", test::pngHeaderOnly(1, 4097),
         "a picture of 1 x 4097 pixels, more than 4096 a side"},
        {"a PNG of 2^32 - 1 wide", test::pngHeaderOnly(0xffffffffu, 1),
         "a picture of 2147483647 x 1 pixels, more than 4096 a side"},
        {"a PNG of no pixels", test::pngHeaderOnly(0, 7), "a picture of 0 x 7 pixels"},
        {"a JPEG of 5000 x 5000", test::jpegHeaderOnly(5000, 5000),
         "a picture of 5000 x 5000 pixels, more than 4096 a side"},
        {"a JPEG of 65535 x 1", test::jpegHeaderOnly(65535, 1),
         "a picture of 65535 x 1 pixels, more than 4096 a side"},
        {"a JPEG start alone", jpeg.substr(0, 3), "a JPEG picture without a frame header"},
        {"a JPEG cut inside its frame header", jpeg.substr(0, jpeg.size() - 14),
         "a JPEG picture without a frame header"},
        {"a JPEG with pixels before any frame", std::string("\xff\xd8\xff\xda\x00\x08", 6) + jpeg,
         "a JPEG picture without a frame header"},
        {"a JPEG whose segment length is wrong",
         jpeg.substr(0, 4) + std::string("\x00\x01", 2) + jpeg.substr(6),
         "a JPEG picture whose segments are damaged"},
        {"a JPEG whose segment runs into data",
         jpeg.substr(0, 4) + std::string("\x00\x05", 2) + jpeg.substr(6),
         "a JPEG picture whose segments are damaged"},
    };
    for (const Case& c : cases) {
        std::string fault;
        EXPECT_FALSE(check(c.bytes, fault)) << c.name;
        // The whole text is compared, so a file refused for the wrong reason fails too.
        EXPECT_EQ(fault, c.fault) << c.name;
    }
}

// libjpeg looks for the next marker past any byte that is not one (FF 00 included), where a walk
// of the segments takes the byte after FF for a marker and the next two for a length: the two then
// see different frames. Such bytes between segments are damage.
TEST(PictureCheck, RefusesBytesBetweenSegmentsThatAreNotAMarker) {
    const std::string jpeg = test::jpegHeaderOnly(16, 16);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Several of these are built so that a careless walk would step over them and land on the next
    // real marker. In FF 00 00 04 00 00, taking 00 for a marker gives a length of 4, which ends
    // exactly where the insertion does; FF 02 00 02 does the same with a length of 2. Only the
    // marker's own value shows the damage. The stray byte goes in at offset 20, where the first
    // segment ends.
    const Case cases[] = {
        {"a frame of 65500 x 65500 hidden after FF 00", test::jpegWithHiddenFrame()},
        {"FF 00 before the frame",
         jpeg.substr(0, 2) + std::string("\xff\x00\x00\x04\x00\x00", 6) + jpeg.substr(2)},
        {"FF 00 after fill bytes",
         jpeg.substr(0, 2) + std::string("\xff\xff\xff\x00\x00\x02", 6) + jpeg.substr(2)},
        {"a reserved marker", jpeg.substr(0, 2) + std::string("\xff\x02\x00\x02", 4) + jpeg.substr(2)},
        {"a second start of picture", jpeg.substr(0, 2) + std::string("\xff\xd8", 2) + jpeg.substr(2)},
        {"a stray byte after a segment", jpeg.substr(0, 20) + std::string("\x00", 1) + jpeg.substr(20)},
    };
    for (const Case& c : cases) {
        std::string fault;
        const auto found = check(c.bytes, fault);
        // The streamed size is evaluated only when the expectation fails, that is when a result
        // exists, so an empty one is not dereferenced.
        EXPECT_FALSE(found) << c.name << ": read as " << found->width << " x " << found->height;
        EXPECT_EQ(fault, "a JPEG picture whose segments are damaged") << c.name;
    }
}

TEST(PictureCheck, TheLimitIsTheCallers) {
    std::string fault;
    // The limit is inclusive: 64 x 64 passes at 64, and one pixel more on a single side is
    // refused, with the caller's limit in the message in place of 4096.
    EXPECT_TRUE(check(test::pngHeaderOnly(64, 64), fault, 64)) << fault;
    EXPECT_FALSE(check(test::pngHeaderOnly(65, 64), fault, 64));
    EXPECT_EQ(fault, "a picture of 65 x 64 pixels, more than 64 a side");
}

} // namespace
