/*
 * Computes the basic shapes as distances from a point, and builds corner lists for polygon to
 * measure. The functions keep no state, so results can be freely combined with unite, intersect
 * and subtract.
 */
#include "Sdf.h"

#include <algorithm>

namespace sdf {

Point rotate(Point p, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// The edge is exact but distances along the longer axis come out short: with radii 0.8 and 0.2, a
// point 0.1 beyond the long end gives 0.125 * 0.2 = 0.025.
double ellipse(Point p, Point centre, Point radii) {
    const Point q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    return (length(q) - 1) * std::min(radii.x, radii.y);
}

double circle(Point p, Point centre, double radius) {
    return length(p - centre) - radius;
}

double box(Point p, Point centre, Point halfSize, double cornerRadius) {
    // halfSize includes the rounding, so cornerRadius should not exceed its smaller side.
    const Point d{std::abs(p.x - centre.x) - halfSize.x + cornerRadius,
                  std::abs(p.y - centre.y) - halfSize.y + cornerRadius};
    return length({std::max(d.x, 0.0), std::max(d.y, 0.0)}) + std::min(std::max(d.x, d.y), 0.0) -
           cornerRadius;
}

double segment(Point p, Point a, Point b, double halfWidth) {
    const Point pa = p - a, ba = b - a;
    // Clamping to the ends rounds them off; a and b must differ.
    const double h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0, 1.0);
    return length(pa - ba * h) - halfWidth;
}

// The distance to the nearest edge, negative when an odd number of edges lie to one side.
double polygon(Point p, const std::vector<Point>& v) {
    double best = 1e30, sign = 1;
    const std::size_t n = v.size();
    // j trails i from the last corner, so the closing edge is included.
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Point e = v[j] - v[i], w = p - v[i];
        const double t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0, 1.0);
        const Point b = w - e * t;
        best = std::min(best, b.x * b.x + b.y * b.y);
        // Counts edges crossed to the right of p, in either winding. Pairing >= with < counts a
        // shared corner once.
        const bool above = p.y >= v[i].y, below = p.y<v[j].y, left = e.x * w.y> e.y * w.x;
        if ((above && below && left) || (!above && !below && !left)) sign = -sign;
    }
    return sign * std::sqrt(best);
}

std::vector<Point> starCorners(int points, double outer, double inner, double start) {
    std::vector<Point> corners;
    for (int k = 0; k < 2 * points; ++k) {
        const double a = start + pi * k / points, r = k % 2 ? inner : outer;
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return corners;
}

std::vector<Point> regularCorners(int sides, double radius, double start) {
    std::vector<Point> corners;
    for (int k = 0; k < sides; ++k) {
        const double a = start + 2 * pi * k / sides;
        corners.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return corners;
}

double wedge(Point p, Point centre, double from, double to) {
    const Point q = p - centre;
    const double afterFrom = std::sin(from) * q.x - std::cos(from) * q.y; // negative on the inner side
    const double beforeTo = std::cos(to) * q.y - std::sin(to) * q.x;
    // The larger value intersects two half planes, hence the limit of half a turn.
    return std::max(afterFrom, beforeTo);
}

double bands(double t, double period, double width, double phase) {
    double u = std::fmod(t - phase + period / 2, period);
    // fmod keeps the sign of t: with period 1, t = -0.95 gives -0.45, moved to 0.55, the same as t
    // = 1.05.
    if (u < 0) u += period;
    return std::abs(u - period / 2) - width / 2;
}

} // namespace sdf
