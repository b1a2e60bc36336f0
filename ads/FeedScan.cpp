/*
 * Reads a feed document by cutting it at opening tags, taking what stands before the closing tags
 * as keys and values, and pairing the two by order. The pieces are views into the caller's text;
 * only finished keys and values are copied.
 */
#include "ads/FeedScan.h"

#include "base/Strings.h"

#include <array>
#include <vector>

namespace {

constexpr std::array<std::string_view, 3> cuts = {"<key>", "<string>", "<integer>"};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view stripped(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The pieces between the cuts, in order; the text before the first cut is the first piece, and
// empty pieces count.
std::vector<std::string_view> pieces(std::string_view text) {
    // "<key>A</key><string>b</string>" gives three pieces: an empty one, "A</key>" and
    // "b</string>".
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '<') continue;
        for (std::string_view cut : cuts) {
            if (text.compare(at, cut.size(), cut) != 0) continue;
            out.push_back(text.substr(start, at - start));
            start = at + cut.size();
            // The loop's own step then lands on the first character after the tag, so a tag
            // directly behind it is found too.
            at = start - 1;
            break;
        }
    }
    out.push_back(text.substr(start));
    return out;
}

bool holds(std::string_view piece, std::string_view tag) {
    return piece.find(tag) != std::string_view::npos;
}

} // namespace

std::optional<FeedScan::Dictionary> FeedScan::manipulateXMLString(std::string_view text) {
    std::vector<std::string> keys, values;
    for (std::string_view piece : pieces(text)) {
        if (holds(piece, "</key>")) keys.emplace_back(stripped(engine::withoutAll(piece, "</key>")));
        std::string_view closing;
        if (holds(piece, "</string>")) {
            closing = "</string>";
        } else if (holds(piece, "</integer>")) {
            closing = "</integer>";
        } else {
            continue;
        }
        // This piece runs on to the document's end, so removing the closing tag alone would leave
        // the rest in the value. "5</integer></dict>" gives "5".
        if (holds(piece, "</dict>")) {
            // The document's last value: what comes before the piece's first closing tag, if anything.
            const std::size_t end = piece.find("</");
            if (end != 0) values.emplace_back(stripped(piece.substr(0, end)));
        } else {
            values.emplace_back(stripped(engine::withoutAll(piece, closing)));
        }
    }
    // Keeps values[j] below within range. Values beyond the last key are ignored.
    if (values.size() < keys.size()) return std::nullopt;
    Dictionary out;
    for (std::size_t j = 0; j < keys.size(); ++j)
        if (!out.emplace(keys[j], values[j]).second) return std::nullopt;
    return out;
}
