/*
 * Judges an address by its text alone, in a fixed order, and returns the first rule broken as a
 * message, or an empty string when none is. The helpers look at the raw characters and decode
 * nothing. Both entry points share them, and a redirect adds the rule on leaving https.
 */
#include "platform/http/AddressCheck.h"

#include "base/OutsideText.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {
namespace {

// Only s is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool isWeb(std::string_view url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

bool hasControlCharacter(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, a UTF-8 byte of 0x80 or more would be negative and count as below
        // 0x20.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7f;
    });
}

// An "@" anywhere in the authority (between "//" and the path, query or fragment) is a user name,
// with or without a password, whatever stands before it.
bool hasCredentials(std::string_view url) {
    const std::size_t slashes = url.find("//");
    if (slashes == std::string_view::npos) return false;
    const std::string_view rest = url.substr(slashes + 2);
    return rest.substr(0, rest.find_first_of("/?#")).find('@') != std::string_view::npos;
}

} // namespace

std::string AddressCheck::refusal(const std::string& url) {
    if (url.empty()) return "an empty address";
    // Stands before the checks whose messages show the url as it is.
    if (hasControlCharacter(url))
        return engine::outsideText(url) + ": an address with a control character in it";
    if (!isWeb(url)) return url + ": not an http:// or https:// address";
    if (hasCredentials(url)) return url + ": an address with a user name or password in it";
    return {};
}

std::string AddressCheck::redirectRefusal(const std::string& from, const std::string& to) {
    std::string why;
    if (hasControlCharacter(to))
        why = "it has a control character in it";
    else if (!isWeb(to))
        why = "only http and https are followed";
    else if (startsWithNoCase(from, "https://") && !startsWithNoCase(to, "https://"))
        why = "an https download is not followed to http";
    else if (hasCredentials(to))
        why = "it holds a user name or password";
    else
        return {};
    return "redirected to " + engine::outsideText(to, 200) + ", which is refused: " + why;
}

} // namespace platform
