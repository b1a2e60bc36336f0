/*
 * Cuts a substring out in one left-to-right scan that never looks at its own output: "aabb"
 * without "ab" gives "ab".
 */
#include "base/Strings.h"

namespace engine {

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

} // namespace engine
