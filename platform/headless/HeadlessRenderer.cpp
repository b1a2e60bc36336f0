#include "platform/headless/HeadlessRenderer.h"

#include "engine/Log.h"

#include <algorithm>

namespace platform {
namespace {
int orderOf(const HeadlessRenderer::Item& item) {
    return item.isText ? item.text.order : item.sprite.order;
}
} // namespace

void HeadlessRenderer::drawList(const engine::DrawList& frame) {
    lastList_ = frame;
    items_ += frame.items().size();
    ++frames_;
}

void HeadlessRenderer::beginFrame(const CameraView& view) {
    if (inFrame_) engine::log::info("renderer: beginFrame inside a frame; the unfinished frame is dropped");
    inFrame_ = true;
    view_ = view;
    pending_.clear();
}

void HeadlessRenderer::drawSprite(const SpriteDraw& item) {
    if (!inFrame_) return;
    pending_.push_back({false, item, {}});
}

void HeadlessRenderer::drawText(const TextDraw& item) {
    if (!inFrame_) return;
    pending_.push_back({true, {}, item});
}

void HeadlessRenderer::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Item& a, const Item& b) { return orderOf(a) < orderOf(b); });
    lastFrame_.swap(pending_);
    pending_.clear();
    lastView_ = view_;
    items_ += lastFrame_.size();
    ++frames_;
}

} // namespace platform
