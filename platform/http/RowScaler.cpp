/*
 * Shrinks a picture while it is being decoded. The caller alternates nextRow and rowDone, once for
 * each source row from the top, because sourceRow_ alone tells which row is at hand. With equal
 * sizes the pointer leads into the texture itself and rowDone merely counts; otherwise the
 * finished row is folded sideways into across_ and shared out by height between current_ and
 * next_. Once the source rows have passed a kept row's lower edge, emit turns its sums into pixels
 * and the two accumulators change places.
 */
#include "platform/http/RowScaler.h"

#include <algorithm>

namespace platform {

RowScaler::RowScaler(int sourceWidth, int sourceHeight, engine::Texture& kept)
    : sourceWidth_(sourceWidth), sourceHeight_(sourceHeight), kept_(kept),
      scaled_(sourceWidth != kept.width() || sourceHeight != kept.height()) {
    if (!scaled_) return;
    const auto keptSums = static_cast<std::size_t>(kept.width()) * 4;
    row_.resize(static_cast<std::size_t>(sourceWidth) * 4);
    columns_.resize(static_cast<std::size_t>(sourceWidth));
    // Horizontal spans are the same for every row, so they are worked out once; the vertical one
    // is worked out in rowDone.
    for (int x = 0; x < sourceWidth; ++x)
        columns_[static_cast<std::size_t>(x)] = spanOf(x, sourceWidth, kept.width());
    // resize fills the new sums with zeros, which current_ and next_ need before the first row is
    // added to them.
    across_.resize(keptSums);
    current_.resize(keptSums);
    next_.resize(keptSums);
}

// For 5 source and 2 kept pixels, index 2 covers [4, 6) and the boundary is at 5, so it gives
// weight 1 to kept pixel 0 and 1 to kept pixel 1. The last source pixel ends exactly on the last
// boundary, so its nextWeight is 0.
RowScaler::Span RowScaler::spanOf(int index, int sourceSide, int keptSide) {
    // Source pixel `index` covers [index, index + 1) * keptSide; kept pixel k covers
    // [k, k + 1) * sourceSide, which is no shorter, so a source pixel meets at most two.
    const std::uint64_t start = static_cast<std::uint64_t>(index) * static_cast<std::uint64_t>(keptSide);
    const std::uint64_t end = start + static_cast<std::uint64_t>(keptSide);
    Span s;
    s.first = static_cast<int>(start / static_cast<std::uint64_t>(sourceSide));
    const std::uint64_t boundary =
        static_cast<std::uint64_t>(s.first + 1) * static_cast<std::uint64_t>(sourceSide);
    s.firstWeight = static_cast<std::uint32_t>(std::min(end, boundary) - start);
    s.nextWeight = static_cast<std::uint32_t>(end > boundary ? end - boundary : 0);
    return s;
}

unsigned char* RowScaler::nextRow() {
    if (scaled_) return row_.data();
    // Texture rows run bottom to top: the picture's top row is the texture's last.
    const int textureRow = kept_.height() - 1 - sourceRow_;
    return reinterpret_cast<unsigned char*>(kept_.data() + static_cast<std::size_t>(textureRow) *
                                                               static_cast<std::size_t>(sourceWidth_));
}

void RowScaler::rowDone() {
    if (!scaled_) {
        ++sourceRow_;
        return;
    }
    // A surplus row is ignored: its span would lie below the last kept row.
    if (sourceRow_ >= sourceHeight_) return;
    foldAcross();
    const Span down = spanOf(sourceRow_, sourceHeight_, kept_.height());
    const std::size_t n = across_.size();
    for (std::size_t i = 0; i < n; ++i) {
        current_[i] += across_[i] * down.firstWeight;
        next_[i] += across_[i] * down.nextWeight;
    }
    ++sourceRow_;
    // Kept row `first` is whole once the source rows reach its lower edge.
    const std::uint64_t reached =
        static_cast<std::uint64_t>(sourceRow_) * static_cast<std::uint64_t>(kept_.height());
    // At most one kept row can end here, as a source row is no longer than a kept one. With 5 rows
    // into 2, the third row reaches 6, past 5: kept row 0 goes out, while next_ already holds that
    // row's share of kept row 1.
    if (reached >= static_cast<std::uint64_t>(down.first + 1) * static_cast<std::uint64_t>(sourceHeight_)) {
        emit(down.first, current_.data());
        current_.swap(next_);
        std::fill(next_.begin(), next_.end(), 0);
    }
}

void RowScaler::foldAcross() {
    std::fill(across_.begin(), across_.end(), 0);
    const unsigned char* p = row_.data();
    std::uint64_t* sums = across_.data();
    for (int x = 0; x < sourceWidth_; ++x, p += 4) {
        const Span& s = columns_[static_cast<std::size_t>(x)];
        const std::uint64_t a = p[3];
        const std::uint64_t px[4] = {p[0] * a, p[1] * a, p[2] * a, a};
        std::uint64_t* into = sums + static_cast<std::size_t>(s.first) * 4;
        for (int c = 0; c < 4; ++c)
            into[c] += px[c] * s.firstWeight;
        // This also keeps the last column from writing past the end of the sums.
        if (s.nextWeight == 0) continue;
        for (int c = 0; c < 4; ++c)
            into[4 + c] += px[c] * s.nextWeight;
    }
}

void RowScaler::emit(int keptRow, const std::uint64_t* sums) {
    // Every kept pixel's weights add up to the source's width times its height.
    const std::uint64_t area =
        static_cast<std::uint64_t>(sourceWidth_) * static_cast<std::uint64_t>(sourceHeight_);
    engine::Rgba8* out = kept_.data() + static_cast<std::size_t>(kept_.height() - 1 - keptRow) *
                                            static_cast<std::size_t>(kept_.width());
    for (int x = 0; x < kept_.width(); ++x, sums += 4) {
        const std::uint64_t alpha = sums[3];
        // A fully transparent pixel has no colour to recover, and dividing by its alpha would be a
        // division by zero.
        if (alpha == 0) {
            out[x] = {};
            continue;
        }
        // Colours are averaged weighted by their alpha, then divided by it again (unpremultiplied).
        const auto channel = [alpha](std::uint64_t sum) {
            // Rounds sum / alpha to the nearest whole number. Averaging red 200 at alpha 255 with
            // a clear pixel gives sum 51000 and alpha 255, so red stays 200, while the alpha below
            // becomes (510 + 2) / 4 = 128.
            return static_cast<std::uint8_t>((2 * sum + alpha) / (2 * alpha));
        };
        out[x] = {channel(sums[0]), channel(sums[1]), channel(sums[2]),
                  static_cast<std::uint8_t>((2 * alpha + area) / (2 * area))};
    }
}

} // namespace platform
