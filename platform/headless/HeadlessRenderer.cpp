/*
 * Takes over each list, counting its items before the move can empty it.
 */
#include "platform/headless/HeadlessRenderer.h"

#include <utility>

namespace platform {

void HeadlessRenderer::drawList(engine::DrawList frame) {
    items_ += frame.items().size();
    lastList_ = std::move(frame);
    ++frames_;
}

} // namespace platform
