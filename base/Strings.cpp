#include "base/Strings.h"

#include <cstddef>
#include <optional>

namespace engine {
namespace {

bool isContinuation(unsigned char b) {
    return (b & 0xc0) == 0x80;
}

// The character whose well-formed UTF-8 sequence is exactly `s`; nothing when `s` is no such
// sequence (also an overlong form, a surrogate or a value past U+10FFFF).
std::optional<char32_t> decodedWhole(std::string_view s) {
    if (s.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2;
        code = lead & 0x1f;
        smallest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        code = lead & 0x0f;
        smallest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (s.size() != length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[k]);
        if (!isContinuation(b)) return std::nullopt;
        code = (code << 6) | (b & 0x3f);
    }
    if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return std::nullopt;
    return code;
}

// The length of the sequence that starts the text, if it is a White_Space character; else 0.
std::size_t spaceAtFront(std::string_view s) {
    if (s.empty()) return 0;
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3 : 4;
    if (length > s.size()) return 0;
    const auto code = decodedWhole(s.substr(0, length));
    return code && isUnicodeWhiteSpace(*code) ? length : 0;
}

// The length of the sequence that ends the text, if it is a White_Space character; else 0.
std::size_t spaceAtBack(std::string_view s) {
    std::size_t start = s.size();
    // Back over at most three continuation bytes to the sequence's lead byte.
    for (int k = 0; k < 4 && start > 0; ++k) {
        --start;
        if (!isContinuation(static_cast<unsigned char>(s[start]))) break;
    }
    if (start == s.size()) return 0;
    const auto code = decodedWhole(s.substr(start));
    return code && isUnicodeWhiteSpace(*code) ? s.size() - start : 0;
}

} // namespace

std::string withoutAll(std::string_view text, std::string_view part) {
    // An empty part would match without moving `at`, and the loop would never end.
    if (part.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, part.size(), part) == 0) {
            at += part.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

bool isUnicodeWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
           c == 0x3000;
}

std::string_view strippedOfWhiteSpace(std::string_view utf8) {
    while (const std::size_t n = spaceAtFront(utf8))
        utf8.remove_prefix(n);
    while (const std::size_t n = spaceAtBack(utf8))
        utf8.remove_suffix(n);
    return utf8;
}

} // namespace engine
