#pragma once
// The pixel buffers of textures that died, kept for new textures of the same size: a level's
// masked layers die with their scene and the next level's cuts write into their buffers. At most
// a few megabytes are kept; beyond that a buffer is freed. Safe from any thread.

#include <cstddef>

namespace engine {

struct Rgba8;

class PixelBuffers {
public:
    // A buffer of `count` pixels, one kept if there is one, else a new one; its pixels are
    // whatever it held.
    static Rgba8* take(std::size_t count);
    // A new buffer, leaving the kept ones to textures made on a frame: a picture decoded ahead
    // pays for its fresh memory off the frame.
    static Rgba8* fresh(std::size_t count);
    // Gives a buffer from take() or fresh() back (null is ignored).
    static void give(Rgba8* buffer, std::size_t count);
    // Bytes held for reuse now.
    static std::size_t keptBytes();

    static constexpr std::size_t maxKeptBytes = 16u << 20;
};

} // namespace engine
