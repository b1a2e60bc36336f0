#include "core/MaskCompositor.h"

#include <algorithm>
#include <cstring>

namespace {

using Run = StencilMask::Run;

// Copies pixels [begin, end) of a row with their alpha cleared, in one pass.
void copyCut(const engine::Rgba8* src, engine::Rgba8* dst, std::uint32_t begin, std::uint32_t end) {
    static_assert(sizeof(engine::Rgba8) == 4);
    constexpr std::uint32_t keepColour = 0x00FFFFFFu; // alpha is the fourth byte
    for (std::uint32_t i = begin; i < end; ++i) {
        std::uint32_t v;
        std::memcpy(&v, src + i, 4);
        v &= keepColour;
        std::memcpy(static_cast<void*>(dst + i), &v, 4);
    }
}

// Clears the alpha of pixels [begin, end) of a row already copied.
void clearAlpha(engine::Rgba8* dst, std::uint32_t begin, std::uint32_t end) {
    copyCut(dst, dst, begin, end);
}

// Each pixel written once: the stretches between cuts as plain copies, the cut runs copied with
// their alpha cleared. Runs that overlap (several stencils') are cut again where they overlap.
void copyRow(const engine::Rgba8* src, engine::Rgba8* dst, const Run* runs, const Run* runsEnd,
             std::uint32_t width) {
    std::uint32_t done = 0; // pixels [0, done) are written
    for (const Run* r = runs; r != runsEnd; ++r) {
        const std::uint32_t begin = std::min(r->begin, width), end = std::min(r->end, width);
        if (begin >= end) continue;
        if (begin >= done) {
            std::memcpy(static_cast<void*>(dst + done), src + done, (begin - done) * 4u);
            copyCut(src, dst, begin, end);
        } else {
            clearAlpha(dst, begin, std::min(end, done));
            if (end > done) copyCut(src, dst, done, end);
        }
        done = std::max(done, end);
    }
    std::memcpy(static_cast<void*>(dst + done), src + done, (width - done) * 4u);
}

} // namespace

void MaskCompositor::cutCopy(const engine::Texture& layer, const std::vector<const StencilMask*>& stencils,
                             engine::Texture& out) {
    const int w = layer.width(), h = layer.height();
    if (out.width() != w || out.height() != h) return;
    std::vector<const StencilMask*> usable;
    for (auto* s : stencils)
        if (s && s->width() == w && s->height() == h) usable.push_back(s);

    const engine::Rgba8* src = layer.data();
    engine::Rgba8* dst = out.data();
    std::vector<Run> merged; // the union of several stencils' runs in one row
    std::vector<std::pair<const Run*, const Run*>> heads;
    for (int y = 0; y < h; ++y) {
        const std::size_t offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        if (usable.size() == 1) {
            copyRow(src + offset, dst + offset, usable[0]->rowBegin(y), usable[0]->rowEnd(y),
                    static_cast<std::uint32_t>(w));
            continue;
        }
        // Each stencil's runs are in order already: merge them by their starts.
        merged.clear();
        heads.clear();
        for (auto* s : usable)
            heads.push_back({s->rowBegin(y), s->rowEnd(y)});
        for (;;) {
            std::size_t best = heads.size();
            for (std::size_t k = 0; k < heads.size(); ++k)
                if (heads[k].first != heads[k].second &&
                    (best == heads.size() || heads[k].first->begin < heads[best].first->begin))
                    best = k;
            if (best == heads.size()) break;
            merged.push_back(*heads[best].first++);
        }
        // Overlapping runs are fine: a pixel cut twice stays cut.
        copyRow(src + offset, dst + offset, merged.data(), merged.data() + merged.size(),
                static_cast<std::uint32_t>(w));
    }
}
