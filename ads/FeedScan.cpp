#include "ads/FeedScan.h"

#include "base/Strings.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

constexpr std::array<std::string_view, 3> cuts = {"<key>", "<string>", "<integer>"};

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

void appendUtf8(std::string& out, char32_t code) {
    const auto put = [&](unsigned bits) { out += static_cast<char>(bits); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xc0 | (code >> 6));
        put(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        put(0xe0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3f));
        put(0x80 | (code & 0x3f));
    } else {
        put(0xf0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3f));
        put(0x80 | ((code >> 6) & 0x3f));
        put(0x80 | (code & 0x3f));
    }
}

int digitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The character a numeric reference at the start of `s` ("&#38;", "&#x26;") stands for, and its
// length; nothing for a malformed one or one that names no character (0, a surrogate, past
// U+10FFFF). However many digits it has, the value stops growing past U+10FFFF.
std::optional<std::pair<char32_t, std::size_t>> numericReference(std::string_view s) {
    std::size_t at = 2; // past "&#"
    const int base = at < s.size() && s[at] == 'x' ? 16 : 10;
    if (base == 16) ++at;
    const std::size_t digits = at;
    char32_t code = 0;
    for (; at < s.size(); ++at) {
        const int d = digitValue(s[at], base);
        if (d < 0) break;
        if (code <= 0x10ffff) code = code * static_cast<char32_t>(base) + static_cast<char32_t>(d);
    }
    if (at == digits || at >= s.size() || s[at] != ';') return std::nullopt;
    if (code == 0 || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return std::nullopt;
    return std::pair{code, at + 1};
}

constexpr std::array<std::pair<std::string_view, char>, 5> namedEntities = {
    {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}}};

// The text with XML's five named entities and its numeric character references decoded, in one
// pass (what a reference gives is not read again); anything else after an '&' stays as written.
std::string decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t amp = text.find('&', at);
        if (amp == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, amp - at));
        const std::string_view rest = text.substr(amp);
        at = amp + 1;
        if (rest.starts_with("&#")) {
            if (const auto reference = numericReference(rest)) {
                appendUtf8(out, reference->first);
                at = amp + reference->second;
                continue;
            }
        } else {
            const auto named = std::find_if(namedEntities.begin(), namedEntities.end(),
                                            [&](const auto& e) { return rest.starts_with(e.first); });
            if (named != namedEntities.end()) {
                out += named->second;
                at = amp + named->first.size();
                continue;
            }
        }
        out += '&';
    }
    return out;
}

// A key or value as the document means it: read as UTF-8, Unicode's white space stripped from its
// ends, then its references decoded (so a written "&#160;" stays).
std::string entryText(std::string_view piece) {
    const std::string_view text = engine::strippedOfWhiteSpace(piece);
    return text.find('&') == std::string_view::npos ? std::string(text) : decoded(text);
}

} // namespace

std::optional<FeedScan::Dictionary> FeedScan::manipulateXMLString(std::string_view text) {
    std::vector<std::string> keys, values;
    for (std::string_view piece : pieces(text)) {
        if (holds(piece, "</key>")) keys.push_back(entryText(engine::withoutAll(piece, "</key>")));
        std::string_view closing;
        if (holds(piece, "</string>")) {
            closing = "</string>";
        } else if (holds(piece, "</integer>")) {
            closing = "</integer>";
        } else {
            continue;
        }
        if (holds(piece, "</dict>")) {
            // The document's last value: what comes before the piece's first closing tag, if anything.
            const std::size_t end = piece.find("</");
            if (end != 0) values.push_back(entryText(piece.substr(0, end)));
        } else {
            values.push_back(entryText(engine::withoutAll(piece, closing)));
        }
    }
    if (values.size() < keys.size()) return std::nullopt;
    Dictionary out;
    for (std::size_t j = 0; j < keys.size(); ++j)
        if (!out.emplace(keys[j], values[j]).second) return std::nullopt;
    return out;
}
