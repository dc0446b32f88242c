// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_ISO_H
#define MEDIAGEN_ISO_H

#include "Rgb.h"

#include <cairo.h>
#include <vector>

// A point in a cell's own grid space: u along the grid's x, v along its y,
// both in cells from the cell centre.
struct GridPoint {
    double u, v;
};

// Colours of a solid lit from the upper left: top brightest, faces turned to
// the lower left mid, faces turned to the lower right darkest.
struct Shade {
    Rgb top, left, right;
};

// Draws solids standing on the board's floor through the game's projection
// (one cell = 40 x 20 pixels, u up-right, v down-right, z straight up in
// pixels). Borrows the cairo context, which must outlive it.
class Iso {
public:
    // (cx, cy): screen position of the cell centre at floor level.
    Iso(cairo_t* cr, double cx, double cy);
    virtual ~Iso() = default;

    void toScreen(double u, double v, double z, double& x, double& y) const;
    // Adds a closed polygon at height z to the current path.
    void path(const std::vector<GridPoint>& polygon, double z) const;
    // Fills a flat polygon at height z.
    void fill(const std::vector<GridPoint>& polygon, double z, const Rgb& colour) const;
    // A vertical prism: every wall that faces the viewer, far ones first,
    // then the top. Walls are shaded by which way they face.
    void prism(const std::vector<GridPoint>& polygon, double z0, double z1, const Shade& s) const;
    // Several prisms of the same height merged into one solid: all their
    // visible walls in depth order, then all their tops, so that no part
    // shows through another.
    void solid(const std::vector<std::vector<GridPoint>>& parts, double z0, double z1,
               const Shade& s) const;
    void box(double u0, double u1, double v0, double v1, double z0, double z1,
             const Shade& s) const;
    // Dark one-pixel line around the outline a prism makes on screen.
    void silhouette(const std::vector<GridPoint>& polygon, double z0, double z1,
                    const Rgb& colour) const;
    // The outline of several prisms merged into one solid.
    void silhouette(const std::vector<std::vector<GridPoint>>& parts, double z0, double z1,
                    const Rgb& colour) const;
    void line(GridPoint a, GridPoint b, double z, const Rgb& colour, double width = 1.0) const;
    // Adds the upright quad standing on the floor line from a to b, from
    // height z0 to z1, to the current path, closed.
    void wall(GridPoint a, GridPoint b, double z0, double z1) const;

    static std::vector<GridPoint> rect(double u0, double u1, double v0, double v1);
    // A ring sector around centre c, angles in radians, r0 < r1.
    static std::vector<GridPoint> sector(GridPoint c, double r0, double r1, double a0, double a1,
                                         int steps);
    static std::vector<GridPoint> disc(GridPoint c, double r, int steps);

private:
    cairo_t* cr;
    double cx, cy;
};

#endif
