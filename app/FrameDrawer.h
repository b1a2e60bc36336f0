#pragma once
// Hands one frame's draw list to a renderer: the whole list to a renderer that draws lists
// (Renderer::drawList), else the camera's view, then every item in drawing order (each item's
// order is its place in the list, so the renderer keeps the list's order).

namespace engine {
class DrawList;
}
namespace platform {
class Renderer;
}

void drawFrame(const engine::DrawList& frame, platform::Renderer& renderer);
