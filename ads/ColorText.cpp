/*
 * Turns colour text from the feed into four bytes by removing the prefixes and reading the digits
 * in pairs; one bad pair makes the whole text no colour.
 */
#include "ads/ColorText.h"

#include "base/Strings.h"

#include <string>

namespace {

int digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads two characters without a length check, so the caller makes sure that both exist.
std::optional<std::uint8_t> pair(const std::string& text, std::size_t at) {
    const int high = digit(text[at]), low = digit(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "8C" gives 8 * 16 + 12 = 140; the largest pair, "FF", gives 255 and still fits.
    return static_cast<std::uint8_t>(high * 16 + low);
}

} // namespace

std::optional<engine::Rgba8> ColorText::hexToColor(std::string_view text) {
    // Every "0x" goes first, then every "#", so "#0x" and "0x#" prefixes both leave the digits.
    const std::string digits = engine::withoutAll(engine::withoutAll(text, "0x"), "#");
    if (digits.size() < 6) return std::nullopt;
    const auto r = pair(digits, 0), g = pair(digits, 2), b = pair(digits, 4);
    if (!r || !g || !b) return std::nullopt;
    std::uint8_t a = 255;
    if (digits.size() == 8) {
        const auto alpha = pair(digits, 6);
        if (!alpha) return std::nullopt;
        a = *alpha;
    }
    return engine::Rgba8{*r, *g, *b, a};
}
