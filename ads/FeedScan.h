#pragma once
// The text scan that reads a cross-promotion feed document: not an XML parser, but the cut at
// every "<key>", "<string>" and "<integer>" that the maker's documents are written for. Each piece
// may give a key (it holds "</key>") and a value (it holds "</string>" or "</integer>"); the last
// value is the one whose piece also holds "</dict>". Keys and values pair up in order. A document
// is read as UTF-8: each key and value loses the Unicode White_Space characters at its ends (no-
// break and ideographic spaces, line separators and the like, not only ASCII's). In each key
// and value, once cut and stripped, XML's five named entities (&amp; &lt; &gt; &quot; &apos;) and
// numeric character references (&#38; &#x26;) are decoded into UTF-8; a reference to no character
// (&#0;, a surrogate, past U+10FFFF), a malformed one and an unknown name stay as written, and a
// document without them reads as it is. Linear in the document's length, whatever it holds.

#include <map>
#include <optional>
#include <string>
#include <string_view>

class FeedScan {
public:
    using Dictionary = std::map<std::string, std::string>;

    // Nothing when there are fewer values than keys or a key comes twice (as decoded: "A" and
    // "&#65;" are the same key).
    static std::optional<Dictionary> manipulateXMLString(std::string_view text);
};
