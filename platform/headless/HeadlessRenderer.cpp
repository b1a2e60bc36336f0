/*
 * Keeps the latest list and adds its item count to running totals.
 */
#include "platform/headless/HeadlessRenderer.h"

namespace platform {

void HeadlessRenderer::drawList(const engine::DrawList& frame) {
    lastList_ = frame;
    items_ += frame.items().size();
    ++frames_;
}

} // namespace platform
