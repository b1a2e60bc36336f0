#include "base/FromChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <strings.h>

namespace engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether [at, last) starts with the word, in any case.
bool startsWithWord(const char* at, const char* last, const char* word, std::size_t length) {
    return static_cast<std::size_t>(last - at) >= length && ::strncasecmp(at, word, length) == 0;
}

} // namespace

std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& value) {
    const char* at = first;
    const bool negative = at < last && *at == '-';
    if (negative) ++at;

    if (startsWithWord(at, last, "inf", 3)) {
        at += startsWithWord(at, last, "infinity", 8) ? 8 : 3;
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return {at, std::errc()};
    }
    if (startsWithWord(at, last, "nan", 3)) {
        at += 3;
        // "nan(" letters, digits and '_' ")" is one NaN; without its ')' the "nan" alone is.
        if (at < last && *at == '(') {
            const char* close = at + 1;
            while (close < last && (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_'))
                ++close;
            if (close < last && *close == ')') at = close + 1;
        }
        value =
            negative ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
        return {at, std::errc()};
    }

    // Digits, a point and digits (at least one digit in all), then an exponent only if whole.
    const char* digitsFrom = at;
    while (at < last && isDigit(*at))
        ++at;
    bool anyDigit = at > digitsFrom;
    if (at < last && *at == '.') {
        const char* fraction = ++at;
        while (at < last && isDigit(*at))
            ++at;
        anyDigit = anyDigit || at > fraction;
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (at < last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent < last && (*exponent == '+' || *exponent == '-')) ++exponent;
        const char* exponentDigits = exponent;
        while (exponent < last && isDigit(*exponent))
            ++exponent;
        if (exponent > exponentDigits) at = exponent;
    }

    const std::string text(first, at);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    // Too large, or too small for anything but zero; a value below the normal range (subnormal) is
    // read as it is, although strtod may call it a range error too.
    if (errno == ERANGE && (std::isinf(read) || read == 0)) return {at, std::errc::result_out_of_range};
    value = read;
    return {at, std::errc()};
}

} // namespace engine
