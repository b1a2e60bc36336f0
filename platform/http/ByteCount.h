#pragma once
// A number of bytes as a message says it: "64 MB", "256 KB" when it is whole ones, else "1500 bytes".

#include <cstddef>
#include <string>

namespace platform {

inline std::string byteCount(std::size_t bytes) {
    constexpr std::size_t mb = std::size_t{1} << 20;
    constexpr std::size_t kb = std::size_t{1} << 10;
    if (bytes >= mb && bytes % mb == 0) return std::to_string(bytes / mb) + " MB";
    if (bytes >= kb && bytes % kb == 0) return std::to_string(bytes / kb) + " KB";
    return std::to_string(bytes) + " bytes";
}

} // namespace platform
