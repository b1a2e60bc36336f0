#pragma once
// The text scan that reads a cross-promotion feed document: not an XML parser, but the cut at
// every "<key>", "<string>" and "<integer>" that the maker's documents are written for. Each piece
// may give a key (it holds "</key>") and a value (it holds "</string>" or "</integer>"); the last
// value is the one whose piece also holds "</dict>". Keys and values pair up in order. Linear in
// the document's length, whatever it holds.

#include <map>
#include <optional>
#include <string>
#include <string_view>

class FeedScan {
public:
    using Dictionary = std::map<std::string, std::string>;

    // Nothing when there are fewer values than keys or a key comes twice.
    static std::optional<Dictionary> manipulateXMLString(std::string_view text);
};
