#pragma once
// Draws the game's frames. A frame is a whole draw list (engine::DrawList): the engine has put
// every item in drawing order with its look, so a backend draws the items as they come and shows
// the frame. The frame is the backend's to keep: the loop hands over each one it builds.

namespace engine {

class DrawList;

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void drawList(DrawList frame) = 0;
};

} // namespace engine
