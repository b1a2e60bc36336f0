#pragma once
// A renderer with no screen: it draws nothing, but keeps the very draw list the window's renderer
// would draw (lastList()), and counts frames and items, so tests can look at a frame.

#include "engine/DrawList.h"
#include "engine/ports/Renderer.h"

#include <cstdint>

namespace platform {

class HeadlessRenderer : public engine::Renderer {
public:
    void drawList(engine::DrawList frame) override;

    std::uint64_t framesDrawn() const { return frames_; }
    std::uint64_t itemsDrawn() const { return items_; } // over all frames
    // The last draw list drawn; empty before the first.
    const engine::DrawList& lastList() const { return lastList_; }

private:
    engine::DrawList lastList_;
    std::uint64_t frames_ = 0;
    std::uint64_t items_ = 0;
};

} // namespace platform
