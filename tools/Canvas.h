#pragma once
// A picture being drawn. Shapes are signed distance fields in unit coordinates: (0, 0) is the
// centre, the shorter side spans -1 to 1, y points up. Edges are antialiased by sampling each
// pixel near an edge 4 x 4 times, so any field works, exact or not. fillExact() tests pixel
// centres only, for pictures whose alpha must be exactly 0 or 255.

#include "Colour.h"
#include "Sdf.h"

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

class Canvas {
public:
    using Paint = std::function<Colour(Point)>; // the colour at a point, for gradients

    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    double pixelsPerUnit() const { return pixelsPerUnit_; }
    // Unit coordinates of a position in pixels from the bottom-left corner.
    Point toUnits(double px, double py) const;
    // The unit-space half extent of the canvas: (1, 1) when square.
    Point halfExtent() const;

    void fill(const Field& shape, Colour colour);
    void fill(const Field& shape, const Paint& paint);
    void fillExact(const Field& shape, Colour colour);

    // Colour at (x, y), pixels from the bottom-left, straight alpha.
    Colour pixel(int x, int y) const;

    // Rows top to bottom as PNG wants them. Fully transparent pixels take the colour of their
    // nearest drawn neighbours (a few pixels out), so filtering at edges never darkens them;
    // beyond that they are white.
    bool savePng(const std::filesystem::path& file) const;

private:
    void blend(std::size_t index, Colour c, float coverage);

    int width_, height_;
    double pixelsPerUnit_;
    std::vector<std::array<float, 4>> premultiplied_; // rows bottom to top
};
