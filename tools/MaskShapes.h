#pragma once
// The 16 mask shapes, by mask id, as fields over the round shape (unit coordinates, the shape's
// radius is MaskShapes::shapeRadius). Bold and different at a glance; each covers 40 to 65% of the
// shape, and any three of them overlap so that every layer of a recipe stays visible (checked by
// the mask solvability test on the pictures made from these).

#include "Sdf.h"

#include <array>
#include <string>

struct MaskShape {
    std::string name;
    Field field;
    // The direction of the hatching that shows the covered part on the mask's icon and over the
    // player's shape, in radians from the x axis: across the mask's own edges, so the hatching
    // never runs along a stripe and melts into it.
    double hatch = sdf::pi / 4;
};

class MaskShapes {
public:
    static constexpr int count = 16;
    static constexpr double shapeRadius = 0.94; // leaves room for the antialiased edge
    static const std::array<MaskShape, count>& all();
};
