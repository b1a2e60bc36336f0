#pragma once
// Puts every SpriteRenderer at or below its object into a drawing layer of its own: world sprites
// are drawn by layer first (higher on top) and by their sortingOrder only within a layer. So a
// card and the picture painted on it stay above whatever passes behind it, however high the
// orders that the passing sprites carry. Sprites under no SortingLayer are in layer 0; the
// nearest SortingLayer above a sprite decides.

#include "engine/Component.h"

namespace engine {

class SortingLayer : public Component {
public:
    static void Describe(ClassBuilder<SortingLayer>& c);

    int layer = 0;
};

} // namespace engine
