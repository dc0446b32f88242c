// SPDX-License-Identifier: MIT
#include "Iso.h"

#include "game/BoardGeometry.h"

#include <algorithm>
#include <cmath>

// Draws extruded floor shapes on a cairo context, in the board's own projection. Polygons are
// given in grid units and heights in screen pixels; toScreen turns both into points, and path and
// wall string these into outlines without painting. Solids paint the walls that face the viewer
// from far to near and then the tops, while silhouette gathers the same outlines into a rim.
// Cairo's current path is shared by all of this, so it should be empty when a painting method
// starts.
Iso::Iso(cairo_t* context, double centreX, double centreY)
    : cr(context), cx(centreX), cy(centreY) {}

void Iso::toScreen(double u, double v, double z, double& x, double& y) const {
    x = cx + BoardGeometry::stepX(u, v);
    // Height is subtracted because screen y grows downwards.
    y = cy + BoardGeometry::stepY(u, v) - z;
}

// Appends to the current path rather than starting afresh, which silhouette relies on to collect
// several shapes.
void Iso::path(const std::vector<GridPoint>& polygon, double z) const {
    for (size_t i = 0; i < polygon.size(); ++i) {
        double x, y;
        toScreen(polygon[i].u, polygon[i].v, z, x, y);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void Iso::fill(const std::vector<GridPoint>& polygon, double z, const Rgb& colour) const {
    path(polygon, z);
    colour.use(cr);
    cairo_fill(cr);
}

namespace {

// Shoelace formula: the sign tells which way round the points run. The unit square (0,0), (1,0),
// (1,1), (0,1) gives +1, and the reverse order -1.
double signedArea(const std::vector<GridPoint>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const GridPoint& p0 = p[i];
        const GridPoint& p1 = p[(i + 1) % p.size()];
        a += p0.u * p1.v - p1.u * p0.v;
    }
    return a / 2;
}

// One polygon edge standing up as a wall. Its depth is v - u at the edge's midpoint, and larger
// values are nearer the viewer.
struct Wall {
    GridPoint a, b;
    double depth;
    double facing; // -1 turned to the lower left, +1 to the lower right
};

std::vector<Wall> visibleWalls(const std::vector<GridPoint>& p) {
    std::vector<Wall> walls;
    // Flipping the normals by the winding makes polygons given in either direction work.
    double orient = signedArea(p) > 0 ? 1 : -1;
    for (size_t i = 0; i < p.size(); ++i) {
        GridPoint a = p[i];
        GridPoint b = p[(i + 1) % p.size()];
        double du = b.u - a.u, dv = b.v - a.v;
        // Outward normal for a counter-clockwise polygon is (dv, -du).
        double nu = dv * orient, nv = -du * orient;
        double len = std::sqrt(nu * nu + nv * nv);
        // Repeated points make an edge without length, which has no normal and would divide by
        // zero below.
        if (len < 1e-9) {
            continue;
        }
        nu /= len;
        nv /= len;
        // The viewer looks from the side of falling u and rising v. A wall with normal (0, 1)
        // scores 1 and is kept, (1, 0) scores -1 and is dropped, and edge-on walls go too.
        if (nv - nu <= 1e-6) {
            continue; // turned away from the viewer
        }
        double facing = (nu + nv) / std::sqrt(2.0);
        double depth = ((a.v - a.u) + (b.v - b.u)) / 2;
        walls.push_back({a, b, depth, facing});
    }
    std::sort(walls.begin(), walls.end(),
              [](const Wall& x, const Wall& y) { return x.depth < y.depth; });
    return walls;
}

} // namespace

void Iso::prism(const std::vector<GridPoint>& polygon, double z0, double z1, const Shade& s) const {
    solid({polygon}, z0, z1, s);
}

// Walls of all parts are merged and sorted together, so that a near part's wall covers a far
// part's. The parts share one floor and one top height.
void Iso::solid(const std::vector<std::vector<GridPoint>>& parts, double z0, double z1,
                const Shade& s) const {
    std::vector<Wall> walls;
    for (const std::vector<GridPoint>& part : parts) {
        std::vector<Wall> w = visibleWalls(part);
        walls.insert(walls.end(), w.begin(), w.end());
    }
    std::stable_sort(walls.begin(), walls.end(),
                     [](const Wall& x, const Wall& y) { return x.depth < y.depth; });
    for (const Wall& w : walls) {
        // A wall with normal (-1, 0) has facing -0.71, so t is 0.15 and snaps to 0, the pure left
        // tone; normal (0, 1) gives 0.85 and snaps to 1, the right tone. Walls in between, as on a
        // disc, get a blend.
        double t = std::clamp((w.facing + 1) / 2, 0.0, 1.0);
        // Sharpen towards the two face tones so flat faces stay flat.
        t = t < 0.35 ? 0 : (t > 0.65 ? 1 : (t - 0.35) / 0.3);
        Rgb c = s.left.mix(s.right, t);
        wall(w.a, w.b, z0, z1);
        c.use(cr);
        cairo_set_line_width(cr, 0.6);
        cairo_fill_preserve(cr);
        cairo_stroke(cr); // closes hairline gaps between neighbouring walls
    }
    // Tops come last because they cover the walls' upper edges and the half of the stroke that
    // runs over them.
    for (const std::vector<GridPoint>& part : parts) {
        fill(part, z1, s.top);
    }
}

void Iso::box(double u0, double u1, double v0, double v1, double z0, double z1,
              const Shade& s) const {
    prism(rect(u0, u1, v0, v1), z0, z1, s);
}

void Iso::silhouette(const std::vector<GridPoint>& polygon, double z0, double z1,
                     const Rgb& colour) const {
    silhouette(std::vector<std::vector<GridPoint>>{polygon}, z0, z1, colour);
}

void Iso::silhouette(const std::vector<std::vector<GridPoint>>& parts, double z0, double z1,
                     const Rgb& colour) const {
    // The outline of an extruded shape is the outline of the union of its
    // floor and top polygons and the visible walls; drawing every wall edge
    // and both polygons as a stroked union gives it directly.
    cairo_push_group(cr);
    for (const std::vector<GridPoint>& polygon : parts) {
        path(polygon, z0);
        path(polygon, z1);
        for (const Wall& w : visibleWalls(polygon)) {
            wall(w.a, w.b, z0, z1);
        }
    }
    // Floor, top and walls overlap; under the even-odd rule doubly covered areas could count as
    // outside and keep their inner lines.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    // Clearing the inside removes the inner lines and the inner half of the 2 pixel stroke,
    // leaving a 1 pixel ring outside the shape. The group confines the clearing, so the picture
    // underneath is untouched.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_t* ring = cairo_pop_group(cr);
    colour.use(cr);
    // Just the ring's alpha counts here, as a stencil for the colour; its white is never seen.
    cairo_mask(cr, ring);
    // Popping the group handed over the pattern, so it has to be released.
    cairo_pattern_destroy(ring);
}

void Iso::line(GridPoint a, GridPoint b, double z, const Rgb& colour, double width) const {
    double x, y;
    toScreen(a.u, a.v, z, x, y);
    cairo_move_to(cr, x, y);
    toScreen(b.u, b.v, z, x, y);
    cairo_line_to(cr, x, y);
    colour.use(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
}

std::vector<GridPoint> Iso::rect(double u0, double u1, double v0, double v1) {
    return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
}

// Walks the outer arc forwards and the inner arc back, giving 2 * (steps + 1) points; steps must
// be at least 1, as it divides. With r0 = 0 the inner points all fall on the centre, and
// visibleWalls skips the empty edges between them.
std::vector<GridPoint> Iso::sector(GridPoint c, double r0, double r1, double a0, double a1,
                                   int steps) {
    std::vector<GridPoint> p;
    for (int i = 0; i <= steps; ++i) {
        double a = a0 + (a1 - a0) * i / steps;
        p.push_back({c.u + r1 * std::cos(a), c.v + r1 * std::sin(a)});
    }
    for (int i = steps; i >= 0; --i) {
        double a = a0 + (a1 - a0) * i / steps;
        p.push_back({c.u + r0 * std::cos(a), c.v + r0 * std::sin(a)});
    }
    return p;
}

std::vector<GridPoint> Iso::disc(GridPoint c, double r, int steps) {
    std::vector<GridPoint> p;
    // Stops before steps, since that point would repeat the first; path closes the outline.
    for (int i = 0; i < steps; ++i) {
        double a = 2 * M_PI * i / steps;
        p.push_back({c.u + r * std::cos(a), c.v + r * std::sin(a)});
    }
    return p;
}

// Runs along the floor edge and back along the top one, so the four corners form a plain
// quadrilateral instead of a crossed one.
void Iso::wall(GridPoint a, GridPoint b, double z0, double z1) const {
    double x, y;
    toScreen(a.u, a.v, z0, x, y);
    cairo_move_to(cr, x, y);
    toScreen(b.u, b.v, z0, x, y);
    cairo_line_to(cr, x, y);
    toScreen(b.u, b.v, z1, x, y);
    cairo_line_to(cr, x, y);
    toScreen(a.u, a.v, z1, x, y);
    cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}
