#include "base/PixelBuffers.h"

#include "base/Texture.h"

#include <map>
#include <mutex>
#include <new>
#include <vector>

namespace engine {
namespace {

struct Kept {
    std::mutex mutex;
    std::map<std::size_t, std::vector<Rgba8*>> bySize; // pixel count to buffers
    std::size_t bytes = 0;
};

// Never destroyed: a texture held by a static may die after every static of this file.
Kept& kept() {
    static Kept* k = new Kept;
    return *k;
}

} // namespace

Rgba8* PixelBuffers::take(std::size_t count) {
    if (count == 0) return nullptr;
    {
        Kept& k = kept();
        std::lock_guard lock(k.mutex);
        auto it = k.bySize.find(count);
        if (it != k.bySize.end() && !it->second.empty()) {
            Rgba8* b = it->second.back();
            it->second.pop_back();
            k.bytes -= count * sizeof(Rgba8);
            return b;
        }
    }
    return fresh(count);
}

Rgba8* PixelBuffers::fresh(std::size_t count) {
    if (count == 0) return nullptr;
    // Rgba8 is an aggregate of bytes: the storage holds its objects as soon as it is written.
    return static_cast<Rgba8*>(::operator new(count * sizeof(Rgba8)));
}

void PixelBuffers::give(Rgba8* buffer, std::size_t count) {
    if (!buffer) return;
    const std::size_t bytes = count * sizeof(Rgba8);
    {
        Kept& k = kept();
        std::lock_guard lock(k.mutex);
        if (k.bytes + bytes <= maxKeptBytes) {
            k.bySize[count].push_back(buffer);
            k.bytes += bytes;
            return;
        }
    }
    ::operator delete(static_cast<void*>(buffer));
}

std::size_t PixelBuffers::keptBytes() {
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    return k.bytes;
}

} // namespace engine
