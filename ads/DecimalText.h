#pragma once
// A whole number as the cross-promotion feed writes it (its game counts, the banner's refresh
// time): decimal digits, an optional leading minus, nothing else, within 32 bits.

#include <cstdint>
#include <optional>
#include <string_view>

class DecimalText {
public:
    // Nothing for an empty text, a sign alone, a plus sign, spaces, any other character, or a
    // number beyond 32 bits.
    static std::optional<std::int32_t> parse(std::string_view text);
};
