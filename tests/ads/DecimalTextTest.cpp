// The feed's whole numbers: digits with an optional minus within 32 bits, and nothing else.

#include "ads/DecimalText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(DecimalText, ReadsDecimalIntegersAndNothingElse) {
    // Each row pairs a text with the number parse must give, or nullopt for a refusal. Both limits
    // are tried from either side: 2147483647 is read, 2147483648 is not. The lowest value is
    // written as a subtraction because 2147483648 does not fit a 32-bit int. The last row states
    // its length, or the text would end before its NUL.
    const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
        {"0", 0},
        {"4", 4},
        {"30", 30},
        {"007", 7},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+4", std::nullopt},
        {" 4", std::nullopt},
        {"4 ", std::nullopt},
        {"4x", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"four", std::nullopt},
        {std::string("4\0", 2), std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DecimalText::parse(text), expected) << "'" << text << "'";
}

} // namespace
