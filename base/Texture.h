#pragma once
// A 32-bit RGBA texture kept on the CPU side: read and written by pixel and by block. apply()
// marks the pixels changed, so a drawing backend uploads them the next time it draws the texture.
//
// A texture may be made with its size only and a fill that makes its pixels (a picture file's
// decoder, say): the fill runs once, when the pixels are first needed or when prepare() asks,
// on whichever thread asks first; a thread that needs them meanwhile waits for it. A fill that
// fails leaves the texture transparent black.
//
// Pixel buffers of textures that die are kept (PixelBuffers) and given to new textures of the
// same size, so a texture made often (a masked layer's copy) costs no fresh allocation.
//
// Each texture has an id of its own for the run (a copy or an assignment takes a new one), so that
// a texture made where a dead one lay in memory is never taken for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
};

class Texture {
public:
    // Writes every pixel of a width x height buffer, rows bottom to top; false when it cannot
    // (it says why itself).
    using Fill = std::function<bool(Rgba8* pixels)>;

    Texture(int width, int height); // fully transparent black
    Texture(int width, int height, std::vector<Rgba8> pixels);
    Texture(int width, int height, Fill fill);
    // A texture whose pixels are whatever its buffer held: for a caller that writes every one.
    static std::shared_ptr<Texture> forOverwrite(int width, int height);
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture& other); // the same pixels, in a buffer of its own
    Texture& operator=(const Texture& other);

    int width() const { return width_; }
    int height() const { return height_; }

    // Pixel (0, 0) is the bottom-left corner, as sprites address them; out-of-range reads give
    // transparent black and out-of-range writes are ignored.
    Rgba8 getPixel(int x, int y) const;
    void setPixel(int x, int y, Rgba8 p);
    std::vector<Rgba8> getPixels(int x, int y, int w, int h) const;
    void setPixels(int x, int y, int w, int h, const std::vector<Rgba8>& block);

    // Rows bottom to top, each left to right.
    const Rgba8* data() const { return pixels(); }
    Rgba8* data() { return pixels(); }

    // Makes the pixels now if a fill is still to run; safe from any thread.
    void prepare() const;
    // Whether the pixels exist (a texture without a fill always has them).
    bool prepared() const;
    // Whether the fill ran and failed.
    bool fillFailed() const;

    void apply() { ++version_; }
    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_.value; }

    std::string name; // for messages

private:
    // A number no other texture of the run has had, taken afresh by a copy and an assignment.
    struct Id {
        std::uint64_t value = next();
        Id() = default;
        Id(const Id&) {}
        Id& operator=(const Id&) {
            value = next();
            return *this;
        }
        static std::uint64_t next();
    };

    struct Pending;
    struct Unwritten {};
    Texture(int width, int height, Unwritten);
    Rgba8* pixels() const {
        if (pending_) prepare();
        return pixels_;
    }
    std::size_t count() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }
    void release();

    Id id_;
    int width_ = 0, height_ = 0;
    Rgba8* pixels_ = nullptr; // from PixelBuffers; null until a fill has run
    std::unique_ptr<Pending> pending_;
    std::uint64_t version_ = 1;
};

} // namespace engine
