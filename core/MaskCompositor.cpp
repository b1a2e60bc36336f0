#include "core/MaskCompositor.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

using engine::Rgba8;

static_assert(sizeof(Rgba8) == 4);

// A pixel read as one 32-bit value keeps all four bytes, or all but its alpha.
constexpr std::uint32_t keepAll = 0xFFFFFFFFu;
constexpr std::uint32_t keepColour = std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u;

// Four pixels, copied as one value.
typedef std::uint32_t Pixels4 __attribute__((vector_size(16)));

constexpr Pixels4 fill(std::uint32_t keep) {
    return Pixels4{keep, keep, keep, keep};
}

// What each of eight pixels keeps, by which of them are cut (bit l for pixel l).
const std::array<std::array<Pixels4, 2>, 256> keepsByCut = [] {
    std::array<std::array<Pixels4, 2>, 256> table{};
    for (unsigned cut = 0; cut < 256; ++cut)
        for (unsigned l = 0; l < 8; ++l)
            table[cut][l / 4][l % 4] = ((cut >> l) & 1u) ? keepColour : keepAll;
    return table;
}();

Pixels4 load(const Rgba8* src) {
    Pixels4 v;
    std::memcpy(&v, src, sizeof v);
    return v;
}

void store(Rgba8* dst, Pixels4 v) {
    std::memcpy(static_cast<void*>(dst), &v, sizeof v);
}

// Sixteen pixels (64 bytes), each four keeping what k0 to k3 say. The four loads come before the
// four stores, as a bulk copy makes them: a loop of one load and one store took 1.3 to 1.5 times
// as long as a plain copy of the layer.
void copy16(const Rgba8* src, Rgba8* dst, Pixels4 k0, Pixels4 k1, Pixels4 k2, Pixels4 k3) {
    const Pixels4 a = load(src), b = load(src + 4), c = load(src + 8), d = load(src + 12);
    store(dst, a & k0);
    store(dst + 4, b & k1);
    store(dst + 8, c & k2);
    store(dst + 12, d & k3);
}

// Sixty-four pixels, those whose bit is set in `cut` with their alpha cleared. Most words of a
// layer are all kept or all cut and copy as such; only a word where a cut begins or ends looks
// its pixels' keeps up.
void copy64(const Rgba8* src, Rgba8* dst, std::uint64_t cut) {
    if (cut == 0 || cut == ~std::uint64_t{0}) {
        const Pixels4 keep = fill(cut ? keepColour : keepAll);
        for (int q = 0; q < 64; q += 16)
            copy16(src + q, dst + q, keep, keep, keep, keep);
        return;
    }
    for (int q = 0; q < 64; q += 16, cut >>= 16) {
        const auto& low = keepsByCut[cut & 255];
        const auto& high = keepsByCut[(cut >> 8) & 255];
        copy16(src + q, dst + q, low[0], low[1], high[0], high[1]);
    }
}

// Copies the layer's pixels, cutting those that any of the stencils' bits cut. The count of
// stencils is fixed here, so that the union of their words is a few ORs in the loop.
template <std::size_t N>
void cutWords(const Rgba8* src, Rgba8* dst, std::size_t pixels,
              const std::array<const std::uint64_t*, N>& bits) {
    const std::size_t whole = pixels / 64;
    auto cutOf = [&](std::size_t i) {
        std::uint64_t cut = 0;
        for (const std::uint64_t* b : bits)
            cut |= b[i];
        return cut;
    };
    for (std::size_t i = 0; i < whole; ++i)
        copy64(src + i * 64, dst + i * 64, cutOf(i));
    if (whole * 64 == pixels) return;
    // The last word covers fewer than 64 pixels.
    std::uint64_t cut = cutOf(whole);
    for (std::size_t p = whole * 64; p < pixels; ++p, cut >>= 1) {
        std::uint32_t v;
        std::memcpy(&v, src + p, sizeof v);
        v &= (cut & 1u) ? keepColour : keepAll;
        std::memcpy(static_cast<void*>(dst + p), &v, sizeof v);
    }
}

} // namespace

void MaskCompositor::cutCopy(const engine::Texture& layer, const std::vector<const StencilMask*>& stencils,
                             engine::Texture& out) {
    const int w = layer.width(), h = layer.height();
    if (out.width() != w || out.height() != h) return;
    std::vector<const std::uint64_t*> bits;
    for (auto* s : stencils)
        if (s && s->width() == w && s->height() == h) bits.push_back(s->cutBits());

    // Rows follow each other in memory, so the layer is cut as one stream of words: a pixel is
    // cut when any stencil's bit for it is set.
    const Rgba8* src = layer.data();
    Rgba8* dst = out.data();
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (pixels == 0) return;
    switch (bits.size()) {
    case 0:
        std::memcpy(static_cast<void*>(dst), src, pixels * sizeof(Rgba8));
        break;
    case 1:
        cutWords<1>(src, dst, pixels, {bits[0]});
        break;
    case 2:
        cutWords<2>(src, dst, pixels, {bits[0], bits[1]});
        break;
    case 3:
        cutWords<3>(src, dst, pixels, {bits[0], bits[1], bits[2]});
        break;
    default: {
        // More stencils than a dip selects: their union first.
        std::vector<std::uint64_t> all(bits[0], bits[0] + (pixels + 63) / 64);
        for (std::size_t k = 1; k < bits.size(); ++k)
            for (std::size_t i = 0; i < all.size(); ++i)
                all[i] |= bits[k][i];
        cutWords<1>(src, dst, pixels, {all.data()});
    }
    }
}
