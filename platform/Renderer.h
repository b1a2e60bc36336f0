#pragma once
// Draws frames. The game's frames are whole draw lists (engine::DrawList): the engine has
// already put every item in drawing order with its look, so a backend draws them as they come.
// The item-by-item calls draw a frame of sprite quads and texts handed in any order, drawn at
// endFrame() by their drawing order, higher on top, equal orders in the order handed in.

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

    // Draws the frame's items in the list's order over the list's view, and shows it.
    virtual void drawList(const engine::DrawList& frame) = 0;

    virtual void beginFrame(const CameraView& view) = 0;
    virtual void drawSprite(const SpriteDraw& item) = 0;
    virtual void drawText(const TextDraw& item) = 0;
    // Draws what was handed in since beginFrame() and shows it.
    virtual void endFrame() = 0;
};

} // namespace platform
