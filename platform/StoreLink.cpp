/*
 * Builds and splits store links by their fixed prefix and checks package names in one pass.
 * Neither to() nor packageOf() checks the name; that takes a separate isPackageName() call.
 */
#include "platform/StoreLink.h"

namespace platform {
namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string StoreLink::to(std::string_view package) {
    std::string link(prefix);
    link += package;
    return link;
}

std::optional<std::string_view> StoreLink::packageOf(std::string_view uri) {
    if (!uri.starts_with(prefix)) return std::nullopt;
    // A view into the caller's text, valid only while that text lives.
    return uri.substr(prefix.size());
}

bool StoreLink::isPackageName(std::string_view name) {
    int parts = 0;
    // Set again after each dot, so "a..b" fails at the second dot and "a.b." at the end.
    bool partStart = true;
    for (char c : name) {
        if (partStart) {
            if (!isLetter(c)) return false;
            partStart = false;
            ++parts;
        } else if (c == '.') {
            partStart = true;
        } else if (!isLetter(c) && !isDigit(c) && c != '_') {
            return false;
        }
    }
    return parts >= 2 && !partStart;
}

} // namespace platform
