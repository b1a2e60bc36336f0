#pragma once
// A renderer with no screen: it draws nothing, but keeps what the last finished frame would have
// shown, in drawing order, and counts frames, so tests can look at a frame. A game frame is kept
// as the very draw list the window's renderer would draw (lastList()); an item-by-item frame as
// its items (lastFrame()).

#include "engine/DrawList.h"
#include "platform/Renderer.h"

#include <cstdint>
#include <vector>

namespace platform {

class HeadlessRenderer : public Renderer {
public:
    // One item of a frame, as it would be drawn.
    struct Item {
        bool isText = false;
        SpriteDraw sprite; // when !isText
        TextDraw text;     // when isText
    };

    void drawList(const engine::DrawList& frame) override;
    void beginFrame(const CameraView& view) override;
    void drawSprite(const SpriteDraw& item) override;
    void drawText(const TextDraw& item) override;
    void endFrame() override;

    std::uint64_t framesDrawn() const { return frames_; }
    std::uint64_t itemsDrawn() const { return items_; } // over all frames
    // The last draw list drawn; empty before the first.
    const engine::DrawList& lastList() const { return lastList_; }
    // The last finished item-by-item frame: its view and its items, bottom first.
    const CameraView& lastView() const { return lastView_; }
    const std::vector<Item>& lastFrame() const { return lastFrame_; }

private:
    bool inFrame_ = false;
    CameraView view_, lastView_;
    std::vector<Item> pending_, lastFrame_;
    engine::DrawList lastList_;
    std::uint64_t frames_ = 0;
    std::uint64_t items_ = 0;
};

} // namespace platform
