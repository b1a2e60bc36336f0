#pragma once
// A picture's rows, given top to bottom as a decoder makes them, folded into the texture it is
// kept in (rows bottom to top) one at a time: an area average (a box filter) over premultiplied
// alpha, so that no full-size copy of the picture is ever held. At its own size a row is decoded
// straight into the texture.

#include "base/Texture.h"

#include <cstdint>
#include <vector>

namespace platform {

class RowScaler {
public:
    // Rows of sourceWidth x sourceHeight pixels into `kept`, which is no larger on either side.
    RowScaler(int sourceWidth, int sourceHeight, engine::Texture& kept);

    // Where the decoder writes the next row: sourceWidth pixels of RGBA8.
    unsigned char* nextRow();
    // The row at nextRow() is written.
    void rowDone();

private:
    // Where one source column or row falls among the kept ones: in `first`, and the rest of it,
    // if any, in the next. Weights are lengths in units where a source pixel is the kept side
    // long and a kept pixel the source side, so that every sum is exact.
    struct Span {
        int first = 0;
        std::uint32_t firstWeight = 0, nextWeight = 0;
    };
    static Span spanOf(int index, int sourceSide, int keptSide);

    void foldAcross();
    void emit(int keptRow, const std::uint64_t* sums);

    int sourceWidth_, sourceHeight_;
    engine::Texture& kept_;
    bool scaled_;
    int sourceRow_ = 0;
    std::vector<unsigned char> row_;     // the source row, when scaled
    std::vector<Span> columns_;          // one a source column
    std::vector<std::uint64_t> across_;  // the source row folded across: r*a, g*a, b*a, a a kept column
    std::vector<std::uint64_t> current_; // the same, summed down, for the kept row being filled...
    std::vector<std::uint64_t> next_;    // ...and the one after it
};

} // namespace platform
