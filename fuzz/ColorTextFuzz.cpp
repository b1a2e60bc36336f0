// The feed's colour texts, whatever a document holds.

#include "FuzzTarget.h"
#include "ads/ColorText.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A colour is read only from at least six characters.
    if (ColorText::hexToColor(text) && size < 6) std::abort();
    return 0;
}
