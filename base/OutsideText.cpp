#include "base/OutsideText.h"

namespace engine {
namespace {

// The length of the UTF-8 character at the start of `s` that may be printed as it is, or 0 when
// its first byte is to be escaped (a control, a C1 control, or no well-formed character).
std::size_t printableCharacter(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(0);
    if (b < 0x20 || b == 0x7f) return 0;
    if (b < 0x80) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    if (b >= 0xc2 && b <= 0xdf) {
        length = 2;
        code = b & 0x1f;
    } else if (b >= 0xe0 && b <= 0xef) {
        length = 3;
        code = b & 0x0f;
    } else if (b >= 0xf0 && b <= 0xf4) {
        length = 4;
        code = b & 0x07;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    // Overlong forms, surrogates, past U+10FFFF, and the C1 controls (a terminal's 8-bit escapes).
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return 0;
    if (code <= 0x9f) return 0;
    return length;
}

} // namespace

std::string outsideText(std::string_view text, std::size_t shown) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() < shown ? text.size() : shown);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = printableCharacter(text.substr(at));
        const std::size_t taken = length ? length : 1;
        if (at + taken > shown) break;
        if (length) {
            out.append(text.substr(at, length));
        } else {
            const auto b = static_cast<unsigned char>(text[at]);
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 0xf];
        }
        at += taken;
    }
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string printableText(std::string_view text) {
    return outsideText(text, text.size());
}

} // namespace engine
