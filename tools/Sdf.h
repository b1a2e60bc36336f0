#pragma once
// Shapes as signed distance fields in unit coordinates: negative inside, positive outside, the
// magnitude roughly the distance to the edge. Fields combine with min (union) and max
// (intersection), and a renderer antialiases any of them the same way.

#include <cmath>
#include <functional>
#include <vector>

struct Point {
    double x = 0, y = 0;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }
};

using Field = std::function<double(Point)>;

namespace sdf {

constexpr double pi = 3.14159265358979323846;

inline double length(Point p) {
    return std::hypot(p.x, p.y);
}
Point rotate(Point p, double radians);

double circle(Point p, Point centre, double radius);
double ellipse(Point p, Point centre, Point radii); // not exact off its axes, which antialiasing takes
double box(Point p, Point centre, Point halfSize, double cornerRadius = 0);
double segment(Point p, Point a, Point b, double halfWidth); // a capsule
double polygon(Point p, const std::vector<Point>& corners);
// Points alternating between the outer and inner radius, the first outer one at angle `start`.
std::vector<Point> starCorners(int points, double outer, double inner, double start);
std::vector<Point> regularCorners(int sides, double radius, double start);
// The part of the plane between two rays from `centre`, counter-clockwise from `from` to `to`
// (radians, less than half a turn apart).
double wedge(Point p, Point centre, double from, double to);
// Bands of the given width repeating every `period` along t, one band centred on t = phase.
double bands(double t, double period, double width, double phase = 0);

inline double unite(double a, double b) {
    return std::min(a, b);
}
inline double intersect(double a, double b) {
    return std::max(a, b);
}
inline double subtract(double a, double b) {
    return std::max(a, -b);
}
inline double outline(double d, double halfWidth) {
    return std::abs(d) - halfWidth;
}

} // namespace sdf
