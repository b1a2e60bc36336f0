#pragma once
// std::from_chars for every number the readers take (options, scripts, expectations). The web
// build's libc++ (13) declares the one for doubles deleted, so a double goes through
// fromCharsByStrtod there: the same answers on the same text (no space or '+' in front, no hex,
// "inf" and "nan" taken, a value out of range reported and not stored), from the C library's
// strtod in the "C" locale the game never leaves.

#include <charconv>
#include <concepts>

namespace engine {

std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& value);

template <std::integral T> std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}

inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return fromCharsByStrtod(first, last, value);
#endif
}

} // namespace engine
