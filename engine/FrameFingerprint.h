#pragma once
// A 64-bit fingerprint of how a frame looks: the view (centre, size, background) and, in order,
// every item's kind, look, corners, box, tint, picture (which texture, in which version, which
// rectangle of it) and text. Two frames that would draw the same have the same fingerprint; any
// change of something drawn (a move, a turn, a colour, a text, a texture's applied pixels, an item
// coming or going, the order) gives another, but for a chance of one in 2^64. Which objects and
// components the items came from is left out: it does not show.
//
// A window's renderer compares a frame's fingerprint with the last shown one's and, when they
// are equal, keeps the picture it has instead of drawing and presenting the same one again.

#include <cstdint>

namespace engine {

class DrawList;

class FrameFingerprint {
public:
    static std::uint64_t of(const DrawList& frame);
};

} // namespace engine
