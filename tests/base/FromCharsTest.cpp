// The reading of a double that the web build uses where its library has no std::from_chars for
// one, against std::from_chars itself on the same texts: the same end, the same error, the same
// value (a value out of range leaves the old one).

#include "base/FromChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

TEST(FromChars, ReadsADoubleAsTheStandardLibraryDoes) {
    const char* texts[] = {"0",       "1",
                           "-1",      "3.25",
                           ".5",      "5.",
                           "-.5",     "1e3",
                           "1E-3",    "2e+2",
                           "1e",      "1e+",
                           "1e-x",    "12abc",
                           "+1",      " 1",
                           "-",       ".",
                           "",        "abc",
                           "0x1p3",   "inf",
                           "-INF",    "infinity",
                           "infinit", "nan",
                           "-nan",    "nan(12_a)",
                           "nan(1",   "NaN()",
                           "1e400",   "-1e400",
                           "1e-400",  "1e-310",
                           "0.000",   "00012.50",
                           "1.5e-2x", "9007199254740993",
                           "1..2",    "--1",
                           "-inf5"};
    for (const char* text : texts) {
        const std::string s(text);
        double expected = 7.5, got = 7.5;
        const auto want = std::from_chars(s.data(), s.data() + s.size(), expected);
        const auto have = engine::fromCharsByStrtod(s.data(), s.data() + s.size(), got);
        EXPECT_EQ(have.ptr - s.data(), want.ptr - s.data()) << '"' << s << '"';
        EXPECT_EQ(have.ec, want.ec) << '"' << s << '"';
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(got)) << '"' << s << '"';
            EXPECT_EQ(std::signbit(got), std::signbit(expected)) << '"' << s << '"';
        } else {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
                << '"' << s << "\": " << got << " against " << expected;
        }
    }
}

TEST(FromChars, StopsAtTheEndItIsGiven) {
    const std::string s = "12.5e3";
    double value = 0;
    const auto result = engine::fromCharsByStrtod(s.data(), s.data() + 4, value);
    EXPECT_EQ(result.ptr, s.data() + 4);
    EXPECT_EQ(value, 12.5);
}

} // namespace
