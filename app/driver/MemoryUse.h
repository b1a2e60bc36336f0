#pragma once
// The process's memory as the C library and the kernel see it: the bytes handed out by malloc
// and not yet freed (mallinfo2: arena chunks in use plus mmapped ones), and the peak resident
// set (VmHWM of /proc/self/status). Under AddressSanitizer, whose allocator mallinfo2 does not
// see, the live heap reads 0 and the peak holds the sanitizer's own memory: only a build without
// it gives the game's figures.

#include <cstddef>
#include <string>

struct MemoryUse {
    std::size_t liveHeap = 0;     // bytes
    std::size_t peakResident = 0; // bytes; 0 where /proc/self/status cannot be read

    static MemoryUse now();
    // "heap H, peak rss P" in bytes
    std::string describe() const;
};
