// The page's MemoryUse: Emscripten's allocator answers mallinfo (it has no mallinfo2), and the
// module's whole memory stands for the resident peak, since it only ever grows.

#include "app/driver/MemoryUse.h"

#include <emscripten/heap.h>
#include <malloc.h>

MemoryUse MemoryUse::now() {
    const struct mallinfo info = mallinfo();
    return {static_cast<std::size_t>(info.uordblks) + static_cast<std::size_t>(info.hblkhd),
            emscripten_get_heap_size()};
}

std::string MemoryUse::describe() const {
    return "heap " + std::to_string(liveHeap) + ", peak rss " + std::to_string(peakResident);
}
