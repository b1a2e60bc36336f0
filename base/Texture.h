#pragma once
// A 32-bit RGBA texture kept on the CPU side: read and written by pixel and by block. apply()
// marks the pixels changed, so a drawing backend uploads them the next time it draws the texture.
// Each texture has an id of its own for the run (a copy gets a new one), so that a texture made
// where a dead one lay in memory is never taken for it.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
};

class Texture {
public:
    Texture(int width, int height); // fully transparent black
    Texture(int width, int height, std::vector<Rgba8> pixels);

    int width() const { return width_; }
    int height() const { return height_; }

    // Pixel (0, 0) is the bottom-left corner, as sprites address them; out-of-range reads give
    // transparent black and out-of-range writes are ignored.
    Rgba8 getPixel(int x, int y) const;
    void setPixel(int x, int y, Rgba8 p);
    std::vector<Rgba8> getPixels(int x, int y, int w, int h) const;
    void setPixels(int x, int y, int w, int h, const std::vector<Rgba8>& block);

    // Rows bottom to top, each left to right.
    const Rgba8* data() const { return pixels_.data(); }
    Rgba8* data() { return pixels_.data(); }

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

    Id id_;
    int width_, height_;
    std::vector<Rgba8> pixels_;
    std::uint64_t version_ = 1;
};

} // namespace engine
