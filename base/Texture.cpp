/*
 * Keeps a texture's pixels in one buffer from PixelBuffers, which goes back there when the texture
 * dies or is assigned over. A texture made with a fill starts without a buffer: the first access
 * through pixels() goes to prepare(), which runs the fill once and hands the result to other
 * threads through Pending. count() is worked out from the sizes, so they must match the buffer
 * whenever one is taken or given back.
 */
#include "base/Texture.h"

#include "base/PixelBuffers.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace engine {

std::uint64_t Texture::Id::next() {
    // Textures are made on worker threads too (pictures decoded off the frame).
    static std::atomic<std::uint64_t> last{0};
    // The increment is atomic, so threads making textures at once get different numbers; the first
    // is 1.
    return ++last;
}

struct Texture::Pending {
    Fill fill;
    std::once_flag once;
    std::atomic<bool> done{false};
    bool failed = false; // written before `done`
};

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(PixelBuffers::take(count())) {
    if (pixels_) std::memset(static_cast<void*>(pixels_), 0, count() * sizeof(Rgba8));
}

Texture::Texture(int width, int height, std::vector<Rgba8> pixels) : Texture(width, height) {
    // A vector of any other length is ignored, and the texture stays transparent black.
    if (pixels.size() == count() && pixels_)
        std::memcpy(static_cast<void*>(pixels_), pixels.data(), count() * sizeof(Rgba8));
}

Texture::Texture(int width, int height, Fill fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pending_(std::make_unique<Pending>()) {
    pending_->fill = std::move(fill);
}

Texture::Texture(int width, int height, Unwritten)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(PixelBuffers::take(count())) {}

std::shared_ptr<Texture> Texture::forOverwrite(int width, int height) {
    return std::shared_ptr<Texture>(new Texture(width, height, Unwritten{}));
}

Texture::~Texture() {
    release();
}

void Texture::release() {
    // A fill still running on another thread holds no reference to a dying texture: whoever runs
    // it keeps the texture alive.
    PixelBuffers::give(pixels_, count());
    pixels_ = nullptr;
}

Texture::Texture(Texture&& other) noexcept
    : name(std::move(other.name)), width_(other.width_), height_(other.height_), pixels_(other.pixels_),
      pending_(std::move(other.pending_)), version_(other.version_) {
    // The source lets go of the buffer, or both destructors would give it back.
    other.pixels_ = nullptr;
    other.width_ = other.height_ = 0;
}

Texture::Texture(const Texture& other)
    : name(other.name), width_(other.width_), height_(other.height_), pixels_(PixelBuffers::take(count())),
      version_(other.version_) {
    // other.data() first runs the source's fill if that is still to run, so the copy has finished
    // pixels and needs no Pending.
    if (pixels_) std::memcpy(static_cast<void*>(pixels_), other.data(), count() * sizeof(Rgba8));
}

Texture& Texture::operator=(const Texture& other) {
    if (this != &other) *this = Texture(other);
    return *this;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this == &other) return *this;
    // The old buffer goes back while width_ and height_ still describe it; after they are
    // overwritten, count() would give the new size.
    release();
    id_ = Id{};
    name = std::move(other.name);
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    pending_ = std::move(other.pending_);
    version_ = other.version_;
    other.pixels_ = nullptr;
    other.width_ = other.height_ = 0;
    return *this;
}

void Texture::prepare() const {
    Pending* p = pending_.get();
    if (!p || p->done.load(std::memory_order_acquire)) return;
    // Threads that arrive while the fill runs block here until it ends; later calls return at the
    // check of done above.
    std::call_once(p->once, [this, p] {
        auto* self = const_cast<Texture*>(this);
        Rgba8* buffer = PixelBuffers::fresh(count());
        bool ok = buffer && p->fill && p->fill(buffer);
        // A fill that fails may have written part of the buffer, so all of it is cleared.
        if (!ok && buffer) std::memset(static_cast<void*>(buffer), 0, count() * sizeof(Rgba8));
        p->fill = nullptr; // whatever it held (a file name, the bytes) is no longer needed
        p->failed = !ok && count() > 0;
        self->pixels_ = buffer;
        // Stored last: the release pairs with the acquire loads, so a thread that sees done set
        // also sees pixels_ and failed.
        p->done.store(true, std::memory_order_release);
    });
}

bool Texture::prepared() const {
    return !pending_ || pending_->done.load(std::memory_order_acquire);
}

bool Texture::fillFailed() const {
    return pending_ && pending_->done.load(std::memory_order_acquire) && pending_->failed;
}

Rgba8 Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Row by row: in a texture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
    return pixels()[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::setPixel(int x, int y, Rgba8 p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels()[static_cast<std::size_t>(y) * width_ + x] = p;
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
    // A block that covers the whole texture is copied at once, and entries past count() are left
    // out. Any other block goes pixel by pixel, where setPixel drops what falls outside.
    if (x == 0 && y == 0 && w == width_ && h == height_) {
        std::copy(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(count()), pixels());
        return;
    }
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            setPixel(x + col, y + row, block[static_cast<std::size_t>(row) * w + col]);
}

} // namespace engine
