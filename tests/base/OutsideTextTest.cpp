// Outside text as the log prints it: controls, C1 controls and bytes that are not UTF-8 escaped,
// well-formed characters kept, and a long value cut on a character's edge with its length said.

#include "base/OutsideText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OutsideText, EscapesWhatCouldForgeALineOrSteerATerminal) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"com.maker.game", "com.maker.game"},
        {"a\nb", "a\\x0ab"},
        {"fake\r2027-01-01T00:00:00.000Z tinct starting", "fake\\x0d2027-01-01T00:00:00.000Z tinct starting"},
        {"\x1b[2J\x07", "\\x1b[2J\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x7f", "\\x7f"},
        {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\xa8", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\xa8"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"}, // C1 CSI, as UTF-8
        {"\x9b"
         "31m",
         "\\x9b31m"},                        // C1 CSI, a lone byte
        {"\xc0\xaf", "\\xc0\\xaf"},          // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // a surrogate
        {"\xe2\x9c", "\\xe2\\x9c"},          // cut short
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::outsideText(c.in), c.out) << c.out;
}

TEST(OutsideText, ALongValueIsCutWithItsLengthSaid) {
    EXPECT_EQ(engine::outsideText(std::string(256, 'x')), std::string(256, 'x'));
    EXPECT_EQ(engine::outsideText(std::string(1 << 20, 'x')), std::string(256, 'x') + "... (1048576 bytes)");
    // Never inside a character: 255 bytes, then a two-byte one that would end past 256.
    EXPECT_EQ(engine::outsideText(std::string(255, 'x') + "\xc3\xa9z"),
              std::string(255, 'x') + "... (258 bytes)");
    EXPECT_EQ(engine::outsideText("abcdef", 3), "abc... (6 bytes)");
}

// What the log's sinks write: the same escapes, and however long the line, nothing cut.
TEST(OutsideText, PrintableTextEscapesButKeepsTheWholeLine) {
    const std::string longLine = std::string(1 << 20, 'x') + "\n\x1b\xff";
    EXPECT_EQ(engine::printableText(longLine), std::string(1 << 20, 'x') + "\\x0a\\x1b\\xff");
    EXPECT_EQ(engine::printableText(""), "");
    EXPECT_EQ(engine::printableText("caf\xc3\xa9"), "caf\xc3\xa9");
}

} // namespace
