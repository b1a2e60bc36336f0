#pragma once
// The view of the world: an orthographic camera centred on its object. The screen is always the
// logical 1080 x 1920 portrait picture (letterboxed into the window, see ScreenMapping), and the
// camera shows 2 * orthographicSize world units of it from top to bottom: at the default 9.6 one
// world unit is 100 logical pixels, so a sprite of 100 pixels per unit shows pixel for pixel.

#include "base/Math.h"
#include "engine/Component.h"

namespace engine {

class Camera : public Component {
public:
    static void Describe(ClassBuilder<Camera>& c);

    float orthographicSize = 9.6f;     // half the view's height, in world units
    Color backgroundColor{0, 0, 0, 1}; // what shows where no sprite is drawn
    float aspect = 1080.0f / 1920.0f;  // width / height, as the game last set it

    // The first running camera of the scene, in scene order; null when there is none.
    static Camera* main();
};

} // namespace engine
