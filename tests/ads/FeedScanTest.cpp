// The feed documents' text scan: the documents the maker serves, and the shapes that break the
// pairing of keys with values.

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

// Pairing goes by position: the first key takes the first value, and so on. Too few values fail
// the whole document, while surplus values are dropped. In the array row the array tags are not
// understood, so they stick to their neighbours as "A<array>" and "x</array>", and B still gets
// its own value.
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
