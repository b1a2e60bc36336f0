#pragma once
// A text label on the canvas.

#include "base/Math.h"
#include "engine/Component.h"

#include <string>

namespace engine {

class Text : public Component {
public:
    static void Describe(ClassBuilder<Text>& c);

    std::string text;
    int fontSize = 32; // canvas pixels
    Color color = Color::white();
    Vec2 size{200, 50}; // the box, in canvas pixels
};

} // namespace engine
