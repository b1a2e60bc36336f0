// The feed's colour texts as the own interstitial's panel takes them.

#include "ads/ColorText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ColourCase {
    const char* text;
    std::optional<engine::Rgba8> expected;
};

const ColourCase colours[] = {
    {"FF8800", engine::Rgba8{255, 136, 0, 255}},
    {"ff8800", engine::Rgba8{255, 136, 0, 255}},
    {"#1a2B3c", engine::Rgba8{26, 43, 60, 255}},
    {"0x1A2B3C", engine::Rgba8{26, 43, 60, 255}},
    {"#0x1A2B3C80", engine::Rgba8{26, 43, 60, 128}},
    {"11223344", engine::Rgba8{17, 34, 51, 68}},
    {"1122334", engine::Rgba8{17, 34, 51, 255}},      // seven: the seventh is ignored
    {"112233445566", engine::Rgba8{17, 34, 51, 255}}, // more than eight: alpha stays full
    {"1122zz", std::nullopt},
    {"112233zz", std::nullopt},
    {"12345", std::nullopt},
    {"", std::nullopt},
    {"##", std::nullopt},
    {"0X112233", std::nullopt}, // only a lower-case 0x is dropped
};

class HexToColor : public testing::TestWithParam<ColourCase> {};

TEST_P(HexToColor, ReadsPairsOfHexadecimalDigits) {
    const auto read = ColorText::hexToColor(GetParam().text);
    ASSERT_EQ(read.has_value(), GetParam().expected.has_value()) << GetParam().text;
    if (read) {
        EXPECT_EQ(*read, *GetParam().expected) << GetParam().text;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, HexToColor, testing::ValuesIn(colours));

} // namespace
