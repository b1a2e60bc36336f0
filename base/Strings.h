#pragma once
// Small text edits shared by the readers of outside documents.

#include <string>
#include <string_view>

namespace engine {

// The text with every occurrence of `part` taken out, in one pass (an empty part takes nothing).
std::string withoutAll(std::string_view text, std::string_view part);

// Whether the character is one of Unicode's White_Space characters: the ASCII ones (tab, line
// feed, vertical tab, form feed, carriage return, space) and U+0085, U+00A0, U+1680, U+2000 to
// U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
bool isUnicodeWhiteSpace(char32_t c);

// The UTF-8 text without the White_Space characters at its two ends. Bytes that are not well-formed
// UTF-8 (a lone byte above 0x7F, an overlong or cut-off sequence) are no white space and stay.
std::string_view strippedOfWhiteSpace(std::string_view utf8);

} // namespace engine
