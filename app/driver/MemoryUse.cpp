/*
 * Reads the heap figure from the C library and the peak from the kernel's status text.
 */
#include "app/driver/MemoryUse.h"

#include <fstream>
#include <malloc.h>
#include <sstream>

namespace {

std::size_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("VmHWM:")) continue;
        std::istringstream fields(line.substr(6));
        std::size_t kilobytes = 0;
        // Reading skips the blanks after the label and stops before the unit: "VmHWM: 5120 kB"
        // gives 5120, returned as 5242880 bytes.
        fields >> kilobytes;
        return kilobytes * 1024;
    }
    return 0;
}

} // namespace

MemoryUse MemoryUse::now() {
    const struct mallinfo2 info = mallinfo2();
    return {info.uordblks + info.hblkhd, peakResidentBytes()};
}

std::string MemoryUse::describe() const {
    return "heap " + std::to_string(liveHeap) + ", peak rss " + std::to_string(peakResident);
}
