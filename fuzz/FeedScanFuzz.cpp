// The feed documents' text scan, whatever a server sends.

#include "FuzzTarget.h"
#include "ads/FeedScan.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto scanned = FeedScan::manipulateXMLString(text);
    // Each key comes from a piece between the cuts, so there are never more keys than pieces.
    if (scanned) {
        std::size_t pieces = 1;
        for (std::string_view cut : {"<key>", "<string>", "<integer>"})
            for (std::size_t at = text.find(cut); at != std::string_view::npos; at = text.find(cut, at + 1))
                ++pieces;
        if (scanned->size() > pieces) std::abort();
        // Each comes from a piece of the text, and decoding a reference only ever shortens it.
        for (const auto& [key, value] : *scanned)
            if (key.size() > text.size() || value.size() > text.size()) std::abort();
    }
    return 0;
}
