// The text edits of the readers of outside documents: Unicode's white space stripped from the two
// ends of a UTF-8 text, and nothing that is not well-formed UTF-8 taken for it.

#include "base/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

struct StripCase {
    const char* name;
    std::string text;
    std::string expected;
};

const StripCase strips[] = {
    {"AsciiWhiteSpace", " \t\n\v\f\rgame\r\n ", "game"},
    {"NoBreakSpace", "\u00a0game\u00a0", "game"},
    {"NextLine", "\u0085game\u0085", "game"},
    {"OghamSpaceMark", "\u1680game", "game"},
    {"EnQuadToHairSpace", "\u2000\u2003\u200agame\u2009", "game"},
    {"LineAndParagraphSeparators", "\u2028game\u2029", "game"},
    {"NarrowNoBreakAndMediumMathematicalSpace", "\u202fgame\u205f", "game"},
    {"IdeographicSpace", "\u3000game\u3000", "game"},
    {"AllOfThemMixed", " \u00a0\u3000\t game \u2028\u00a0\n", "game"},
    {"InsideIsKept", "\u00a0two\u00a0words\u3000here ", "two\u00a0words\u3000here"},
    {"OnlyWhiteSpace", "\u00a0 \u3000", ""},
    {"Empty", "", ""},
    // Not White_Space in Unicode, though they look blank: they stay.
    {"ZeroWidthSpaceStays", "\u200bgame\u200b", "\u200bgame\u200b"},
    {"ByteOrderMarkStays", "\ufeffgame", "\ufeffgame"},
    // Other letters at the ends are not touched, whatever their length in bytes.
    {"LettersOfEveryLength", "\u00e9t\u00e9 \u65e5\U0001F3A8", "\u00e9t\u00e9 \u65e5\U0001F3A8"},
    // Not UTF-8: a Latin-1 no-break space, an overlong space, a cut-off sequence, stray
    // continuation bytes. None of them is taken for white space, and nothing past them goes.
    {"Latin1NoBreakSpaceStays", "\xa0game\xa0", "\xa0game\xa0"},
    {"OverlongSpaceStays", "\xc0\xa0game\xe0\x80\xa0", "\xc0\xa0game\xe0\x80\xa0"},
    {"CutOffSequenceStays", "game\xe3\x80", "game\xe3\x80"},
    {"StrayContinuationBytesStay", "game\x80\x80\x80\x80\x80", "game\x80\x80\x80\x80\x80"},
    {"SpaceBeyondABadByteStays", " \xff game \xff ", "\xff game \xff"},
};

class Strip : public testing::TestWithParam<StripCase> {};

TEST_P(Strip, TakesUnicodeWhiteSpaceOffBothEndsOnly) {
    EXPECT_EQ(std::string(engine::strippedOfWhiteSpace(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, Strip, testing::ValuesIn(strips),
                         [](const testing::TestParamInfo<StripCase>& info) { return info.param.name; });

TEST(Strings, EveryWhiteSpaceCharacterAndNoOtherBelowU3001) {
    const char32_t spaces[] = {0x09,   0x0a,   0x0b,   0x0c,   0x0d,   0x20,   0x85,   0xa0,   0x1680,
                               0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                               0x2009, 0x200a, 0x2028, 0x2029, 0x202f, 0x205f, 0x3000};
    int found = 0;
    for (char32_t c = 0; c <= 0x3001; ++c) {
        if (!engine::isUnicodeWhiteSpace(c)) continue;
        ++found;
        EXPECT_NE(std::find(std::begin(spaces), std::end(spaces), c), std::end(spaces))
            << "U+" << std::hex << static_cast<unsigned>(c) << " is no White_Space character";
    }
    EXPECT_EQ(found, 25);
    EXPECT_FALSE(engine::isUnicodeWhiteSpace(0xfeff));
    EXPECT_FALSE(engine::isUnicodeWhiteSpace(0x10ffff));
}

} // namespace
