#include "ads/DecimalText.h"

#include <charconv>

std::optional<std::int32_t> DecimalText::parse(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a minus but no plus and no space, and reports a value beyond 32 bits.
    const auto [at, ec] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return value;
}
