/*
 * Describes the canvas's one setting, its order among other canvases.
 */
#include "engine/components/Canvas.h"

namespace engine {

void Canvas::Describe(ClassBuilder<Canvas>& c) {
    c.field("sortingOrder", &Canvas::sortingOrder);
}

} // namespace engine
