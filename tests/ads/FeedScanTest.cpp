// The feed documents' text scan: the documents the maker serves, the shapes that break the
// pairing of keys with values, and XML's character references in keys and values.

#include "ads/FeedScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Dictionary = FeedScan::Dictionary;

struct ScanCase {
    const char* name;
    std::string text;
    // nullopt means the scan refused the text, while an empty Dictionary means it succeeded and
    // found no pairs. The rows rely on that difference.
    std::optional<Dictionary> expected;
};

// Must stay above the table, whose rows are built from it when the program starts. Many rows leave
// it out and begin at the first key, so they also show that the scan does not need it.
const std::string head = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
)";

const ScanCase scans[] = {
    {"MainDocument",
     head + "  <key>InterstitialLinks</key>\n  <string>http://feed/int.plist</string>\n"
            "  <key>BannerLinks</key>\n  <string>http://feed/banner.plist</string>\n</dict>\n</plist>\n",
     Dictionary{{"InterstitialLinks", "http://feed/int.plist"}, {"BannerLinks", "http://feed/banner.plist"}}},
    {"IntegersAndStringsMixed",
     head + "<key>NumberOfGames</key><integer>2</integer>\n<key>Game0</key><string>com.maker.one</string>"
            "<key>Category0</key><string>puzzle</string></dict></plist>",
     Dictionary{{"NumberOfGames", "2"}, {"Game0", "com.maker.one"}, {"Category0", "puzzle"}}},
    {"WhiteSpaceAroundKeysAndValuesGoes", "<key>\t Repeat \n</key><string>  true\r\n</string></dict>",
     Dictionary{{"Repeat", "true"}}},
    // The document is UTF-8: no-break, ideographic and other Unicode spaces at the ends go too,
    // in the last value as well; inside a value they stay.
    {"UnicodeWhiteSpaceAroundKeysAndValuesGoes",
     "<key>\u00a0Category0\u3000</key><string>\u2003puzzle\u00a0</string>"
     "<key>\u2028NumberOfGames</key><integer>\u00a02\u202f</integer>"
     "<key>Game0</key><string>\u3000com.maker.one\u2029\n</string></dict>",
     Dictionary{{"Category0", "puzzle"}, {"NumberOfGames", "2"}, {"Game0", "com.maker.one"}}},
    {"UnicodeWhiteSpaceInsideAValueStays",
     "<key>Name</key><string>\u00a0Lantern\u00a0Bay\u00a0</string></dict>",
     Dictionary{{"Name", "Lantern\u00a0Bay"}}},
    // A no-break space written as a reference is the value's own, not the document's layout.
    {"AReferencedNoBreakSpaceStays", "<key>A</key><string>&#160;a&#xA0;</string></dict>",
     Dictionary{{"A", "\u00a0a\u00a0"}}},
    {"ABlankThatIsNoWhiteSpaceStays", "<key>A</key><string>\u200ba</string></dict>",
     Dictionary{{"A", "\u200ba"}}},
    // A byte that is not UTF-8 (a Latin-1 no-break space) is no white space.
    {"ALatin1ByteStays", "<key>A</key><string>a\xa0</string></dict>", Dictionary{{"A", "a\xa0"}}},
    {"AnEmptyValueInsideIsKept", "<key>A</key><string></string><key>B</key><string>b</string></dict>",
     Dictionary{{"A", ""}, {"B", "b"}}},
    {"AnEmptyLastValueIsNoValue", "<key>A</key><string>a</string><key>B</key><string></string></dict>",
     std::nullopt},
    {"FewerValuesThanKeysFails", "<key>A</key><string>a</string><key>B</key></dict>", std::nullopt},
    {"AKeyTwiceFails", "<key>A</key><string>a</string><key>A</key><string>b</string></dict>", std::nullopt},
    {"ValuesBeyondTheKeysAreIgnored", "<key>A</key><string>a</string><string>extra</string></dict>",
     Dictionary{{"A", "a"}}},
    {"ABooleanGivesNoValueSoTheKeysOutnumberTheValues",
     "<key>A</key><true/><key>B</key><string>b</string></dict>", std::nullopt},
    {"AnArrayBreaksThePairing",
     "<key>A</key><array><string>x</string></array><key>B</key><string>b</string></dict>",
     Dictionary{{"A<array>", "x</array>"}, {"B", "b"}}},
    {"MarkersAreCaseSensitive", "<KEY>A</KEY><string>a</string></dict>", Dictionary{}},
    {"NothingAtAll", "", Dictionary{}},
    {"NotADocument", "<html><body>404 Not Found</body></html>", Dictionary{}},
};

// GoogleTest finds this by the argument's type and prints the short name in its messages instead
// of the bytes of the struct.
void PrintTo(const ScanCase& c, std::ostream* out) {
    *out << c.name;
}

class Scan : public testing::TestWithParam<ScanCase> {};

TEST_P(Scan, PairsKeysWithValuesInOrder) {
    EXPECT_EQ(FeedScan::manipulateXMLString(GetParam().text), GetParam().expected);
}

// The name becomes part of the test's name, so each row needs a different one made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Documents, Scan, testing::ValuesIn(scans),
                         [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// XML's references in a value, once it is cut and stripped: decoded into UTF-8 when they name a
// character, left as written when they do not or are malformed.
struct EntityCase {
    const char* name;
    std::string written, read;
};

void PrintTo(const EntityCase& c, std::ostream* out) {
    *out << c.name;
}

const EntityCase entities[] = {
    {"Ampersand", "Tom &amp; Jerry", "Tom & Jerry"},
    {"LessAndGreater", "&lt;b&gt;bold&lt;/b&gt;", "<b>bold</b>"},
    {"Quotes", "&quot;one&quot; &apos;two&apos;", "\"one\" 'two'"},
    {"DecimalReference", "a&#38;b", "a&b"},
    {"HexReference", "a&#x26;b", "a&b"},
    {"HexDigitsOfEitherCase", "&#xE9;&#xe9;", "\xc3\xa9\xc3\xa9"},
    {"TwoByteCharacter", "caf&#233;", "caf\xc3\xa9"},
    {"ThreeByteCharacter", "&#x2713;", "\xe2\x9c\x93"},
    {"FourByteCharacter", "&#x1F3A8;", "\xf0\x9f\x8e\xa8"},
    {"LastCharacter", "&#x10FFFF;", "\xf4\x8f\xbf\xbf"},
    {"AroundTheSurrogates", "&#xD7FF;&#xE000;", "\xed\x9f\xbf\xee\x80\x80"},
    {"LeadingZeros", "&#0000000065;&#x0000041;", "AA"},
    {"AControlIsACharacter", "a&#10;b", "a\nb"},
    {"SpacesFromReferencesStay", "  &#32;x&#32;  ", " x "},
    {"OnePassOnly", "&amp;lt; &#38;#38;", "&lt; &#38;"},
    {"AmpersandsBeforeAReference", "&&amp;;", "&&;"},
    {"ABareAmpersand", "http://maker/?a=1&b=2 & more", "http://maker/?a=1&b=2 & more"},
    {"NulStays", "&#0;&#x0;&#00;", "&#0;&#x0;&#00;"},
    {"SurrogatesStay", "&#xD800;&#xDFFF;&#55296;", "&#xD800;&#xDFFF;&#55296;"},
    {"PastTheLastCharacterStays", "&#x110000;&#1114112;", "&#x110000;&#1114112;"},
    {"HugeNumbersStay", "&#99999999999999999999999999999;&#x" + std::string(1000, 'f') + ";",
     "&#99999999999999999999999999999;&#x" + std::string(1000, 'f') + ";"},
    {"NoSemicolonStays", "&amp &#38 &#x26 &#38 ;", "&amp &#38 &#x26 &#38 ;"},
    {"NoDigitsStay", "&#; &#x; &#-1; &#+1;", "&#; &#x; &#-1; &#+1;"},
    {"NotHexDigitsStay", "&#xg; &#12a;", "&#xg; &#12a;"},
    {"AnUpperCaseXIsNoReference", "&#X26;", "&#X26;"},
    {"UnknownNamesStay", "&nbsp; &AMP; &eacute; &;", "&nbsp; &AMP; &eacute; &;"},
    {"AnAmpersandAtTheEnd", "a&", "a&"},
};

class FeedScanEntities : public testing::TestWithParam<EntityCase> {};

// The same value inside the document and as its last, which is read apart.
TEST_P(FeedScanEntities, AreDecodedInValues) {
    const EntityCase& c = GetParam();
    EXPECT_EQ(FeedScan::manipulateXMLString("<key>V</key><string>" + c.written +
                                            "</string><key>N</key>"
                                            "<integer>1</integer></dict>"),
              (Dictionary{{"V", c.read}, {"N", "1"}}));
    EXPECT_EQ(FeedScan::manipulateXMLString("<key>V</key><string>" + c.written + "</string></dict>"),
              (Dictionary{{"V", c.read}}));
}

INSTANTIATE_TEST_SUITE_P(References, FeedScanEntities, testing::ValuesIn(entities),
                         [](const testing::TestParamInfo<EntityCase>& info) { return info.param.name; });

TEST(FeedScan, EntitiesAreDecodedInKeysAndNeverCutTheDocument) {
    EXPECT_EQ(FeedScan::manipulateXMLString("<key>Game&#48;</key><string>com.maker.a&amp;b</string>"
                                            "<key>&lt;key&gt;</key><string>&lt;string&gt;x&lt;/string&gt;"
                                            "</string></dict>"),
              (Dictionary{{"Game0", "com.maker.a&b"}, {"<key>", "<string>x</string>"}}));
    // Decoded, the two keys are one: a key twice.
    EXPECT_EQ(FeedScan::manipulateXMLString("<key>A</key><string>a</string><key>&#65;</key>"
                                            "<string>b</string></dict>"),
              std::nullopt);
}

// A document of a hundred thousand games is read whole, one pair a game.
TEST(FeedScan, ALargeDocumentIsReadWhole) {
    std::string text = head;
    const int games = 100000;
    for (int n = 0; n < games; ++n)
        text +=
            "<key>Game" + std::to_string(n) + "</key><string>com.maker.g" + std::to_string(n) + "</string>\n";
    text += "<key>NumberOfGames</key><integer>" + std::to_string(games) + "</integer>\n</dict></plist>";
    const auto scanned = FeedScan::manipulateXMLString(text);
    // Stops here on a refused text, since the lines below dereference the result.
    ASSERT_TRUE(scanned);
    // One pair for each game, numbered 0 to 99999, and one more for NumberOfGames.
    EXPECT_EQ(scanned->size(), std::size_t(games + 1));
    EXPECT_EQ(scanned->at("Game99999"), "com.maker.g99999");
    EXPECT_EQ(scanned->at("NumberOfGames"), "100000");
}

} // namespace
