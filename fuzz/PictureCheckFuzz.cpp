// A downloaded picture's first bytes and header, whatever a server sends.

#include "FuzzTarget.h"
#include "platform/http/PictureCheck.h"

#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int maxSide = 4096;
    std::string fault;
    const auto picture =
        platform::PictureCheck::read(std::span<const unsigned char>(data, size), maxSide, fault);
    // A picture taken has a size within the limit; one refused says why.
    if (picture && (picture->width <= 0 || picture->height <= 0 || picture->width > maxSide ||
                    picture->height > maxSide))
        std::abort();
    if (!picture && fault.empty()) std::abort();
    return 0;
}
