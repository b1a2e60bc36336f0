/*
 * Rasterises distance fields into a float buffer and writes it out as a PNG. The fill methods turn
 * each pixel centre into unit coordinates, ask the field for its sign or distance, and hand the
 * covered pixels to blend(), which lays them over what is there; later fills therefore cover
 * earlier ones. Colours stay premultiplied in the buffer, and pixel() converts them back for
 * savePng().
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

// Half the shorter side is one unit, so 1280 x 720 gives 360 pixels per unit. The buffer starts
// fully transparent.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixelsPerUnit_(std::min(width, height) / 2.0),
      premultiplied_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), {0, 0, 0, 0}) {}

// Whole numbers are pixel corners, so callers add 0.5 to reach a pixel's centre.
Point Canvas::toUnits(double px, double py) const {
    return {(px - width_ / 2.0) / pixelsPerUnit_, (py - height_ / 2.0) / pixelsPerUnit_};
}

Point Canvas::halfExtent() const {
    return {width_ / 2.0 / pixelsPerUnit_, height_ / 2.0 / pixelsPerUnit_};
}

// Source-over compositing. With premultiplied values the same formula serves colour and alpha,
// with no division: half-covered opaque red over clear gives {0.5, 0, 0, 0.5}.
void Canvas::blend(std::size_t index, Colour c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0) return;
    auto& d = premultiplied_[index];
    const float keep = 1 - a;
    d = {c.r * a + d[0] * keep, c.g * a + d[1] * keep, c.b * a + d[2] * keep, a + d[3] * keep};
}

void Canvas::fill(const Field& shape, Colour colour) {
    fill(shape, [colour](Point) { return colour; });
}

void Canvas::fill(const Field& shape, const Paint& paint) {
    constexpr int sub = 4;
    // No point of a pixel lies more than about 0.71 pixel from its centre, so with a true distance
    // a centre one pixel or more from the edge settles the whole pixel, and only the rest need the
    // costly sampling.
    const double edge = 1.0 / pixelsPerUnit_; // one pixel, in units
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Point centre = toUnits(x + 0.5, y + 0.5);
            const double d = shape(centre);
            float coverage;
            if (d >= edge) continue;
            if (d <= -edge) {
                coverage = 1;
            } else {
                // Counts samples at the centres of a 4 x 4 grid inside the pixel; 5 inside give a
                // coverage of 0.3125. The paint is still asked only once, at the pixel's centre.
                int inside = 0;
                for (int sy = 0; sy < sub; ++sy)
                    for (int sx = 0; sx < sub; ++sx)
                        if (shape(toUnits(x + (sx + 0.5) / sub, y + (sy + 0.5) / sub)) < 0) ++inside;
                if (inside == 0) continue;
                coverage = static_cast<float>(inside) / (sub * sub);
            }
            blend(static_cast<std::size_t>(y) * width_ + x, paint(centre), coverage);
        }
}

void Canvas::fillExact(const Field& shape, Colour colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (shape(toUnits(x + 0.5, y + 0.5)) < 0)
                blend(static_cast<std::size_t>(y) * width_ + x, colour, 1);
}

// Dividing by alpha undoes the premultiplication; an untouched pixel has no colour to recover and
// comes back as clear white. The position must lie on the canvas.
Colour Canvas::pixel(int x, int y) const {
    const auto& p = premultiplied_[static_cast<std::size_t>(y) * width_ + x];
    if (p[3] <= 0) return {1, 1, 1, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

namespace {

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

} // namespace

bool Canvas::savePng(const std::filesystem::path& file) const {
    const std::size_t n = premultiplied_.size();
    std::vector<std::array<std::uint8_t, 4>> out(n);
    std::vector<char> known(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Colour c = pixel(static_cast<int>(i % width_), static_cast<int>(i / width_));
        out[i] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
        // Tested after rounding to bytes, so a pixel too faint to keep any alpha counts as undrawn
        // and gets its colour from its neighbours.
        known[i] = out[i][3] > 0;
    }
    // Grow the drawn colours into the transparent surroundings, one pixel per pass.
    constexpr int bleedPasses = 4;
    for (int pass = 0; pass < bleedPasses; ++pass) {
        // New pixels are marked in a copy, so those filled in this pass are not sources until the
        // next one. Otherwise colour would run along the scan direction.
        std::vector<char> next = known;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * width_ + nx;
                        if (!known[j]) continue;
                        for (int k = 0; k < 3; ++k)
                            sum[k] += out[j][k];
                        ++count;
                    }
                if (count == 0) continue;
                // Adding half the count rounds to nearest: a sum of 500 over 3 neighbours gives
                // 167, not 166. Alpha is left at 0, so the pixel stays invisible.
                for (int k = 0; k < 3; ++k)
                    out[i][k] = static_cast<std::uint8_t>((sum[k] + count / 2) / count);
                next[i] = 1;
            }
        known = std::move(next);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!known[i]) out[i] = {255, 255, 255, 0};

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    for (int row = 0; row < height_; ++row) {
        auto* dst =
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch;
        // The canvas's bottom row is stored first and the surface's top row comes first, so rows
        // are copied in reverse. They go one at a time because the surface's pitch may exceed
        // width * 4.
        const auto* src = out.data() + static_cast<std::size_t>(height_ - 1 - row) * width_;
        std::memcpy(dst, src, static_cast<std::size_t>(width_) * 4);
    }
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved)
        std::fprintf(stderr, "make_assets: cannot write %s: %s\n", file.string().c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}
