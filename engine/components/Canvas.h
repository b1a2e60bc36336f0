#pragma once
// An interface layer drawn over the world. The object that carries it is a root at the camera's
// position with scale 0.01, so its children are placed in logical pixels: x to the right, y up,
// (0, 0) at the centre of the screen, (540, 960) its top-right corner. Its Images and Texts draw
// after every world sprite, in hierarchy order (a later sibling on top of an earlier one, a child
// on top of its parent); several canvases draw by sortingOrder, higher on top. A Canvas inside a
// canvas is simply part of the outer one.

#include "engine/Component.h"

namespace engine {

class Canvas : public Component {
public:
    static void Describe(ClassBuilder<Canvas>& c);

    int sortingOrder = 0; // among canvases; higher draws on top
};

} // namespace engine
