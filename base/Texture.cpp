#include "base/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {

std::uint64_t Texture::Id::next() {
    // Textures are made on worker threads too (pictures decoded off the frame).
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Texture::Texture(int width, int height, std::vector<Rgba8> pixels) : Texture(width, height) {
    if (pixels.size() == pixels_.size()) pixels_ = std::move(pixels);
}

Rgba8 Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::setPixel(int x, int y, Rgba8 p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = p;
}

std::vector<Rgba8> Texture::getPixels(int x, int y, int w, int h) const {
    std::vector<Rgba8> out;
    if (w <= 0 || h <= 0) return out;
    out.reserve(static_cast<std::size_t>(w) * h);
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            out.push_back(getPixel(col, row));
    return out;
}

void Texture::setPixels(int x, int y, int w, int h, const std::vector<Rgba8>& block) {
    if (w <= 0 || h <= 0 || block.size() < static_cast<std::size_t>(w) * h) return;
    if (x == 0 && y == 0 && w == width_ && h == height_) {
        std::copy(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(pixels_.size()),
                  pixels_.begin());
        return;
    }
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            setPixel(x + col, y + row, block[static_cast<std::size_t>(row) * w + col]);
}

} // namespace engine
