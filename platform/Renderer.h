#pragma once
// Draws one frame: an orthographic view of the world, sprite quads and text. Items are handed
// in any order during the frame and drawn at endFrame() by their drawing order, higher on top;
// equal orders keep the order they were handed in.

#include "engine/Assets.h"
#include "engine/Math.h"

#include <string>

namespace engine {
class DrawList;
}

namespace platform {

// What the main camera sees: a rectangle of the world around `centre`, as tall as 2 * halfHeight
// world units and as wide as the screen's aspect makes it.
struct CameraView {
    engine::Vec2 centre;
    float halfHeight = 5; // world units
    engine::Color background{0, 0, 0, 1};
};

struct SpriteDraw {
    const engine::Sprite* sprite = nullptr; // must stay alive until endFrame()
    engine::Vec2 position;                  // world position of the sprite's pivot
    engine::Vec2 scale{1, 1};
    float rotationDegrees = 0; // counter-clockwise
    engine::Color tint;        // multiplies the texture's colours
    int order = 0;
};

enum class TextAlign { Left, Centre, Right };

struct TextDraw {
    std::string text;
    engine::Vec2 position; // world position of the line's anchor (by `align`), vertically centred
    float height = 0.5f;   // world units
    engine::Color color;
    TextAlign align = TextAlign::Centre;
    int order = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const CameraView& view) = 0;
    virtual void drawSprite(const SpriteDraw& item) = 0;
    virtual void drawText(const TextDraw& item) = 0;
    // Draws what was handed in since beginFrame() and shows it.
    virtual void endFrame() = 0;
    // A backend that draws a whole frame from the engine's draw list (plain rectangles, exact
    // quads, particles, the look of controls) draws and shows it here and returns true; the
    // item-by-item calls above are then not made for that frame.
    virtual bool drawList(const engine::DrawList& /*frame*/) { return false; }
};

} // namespace platform
