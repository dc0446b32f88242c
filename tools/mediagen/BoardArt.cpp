// SPDX-License-Identifier: MIT
#include "BoardArt.h"

#include "Iso.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const int BELT_H = 26;
const double HALF = 0.30;  // half width of a belt, in cells
const double RAIL = 0.06;  // width of the side rails
const double PITCH = 0.25; // roller spacing, the same in every cell
const double ROLLER = 0.075;

const Rgb BED = Rgb::hex(0x262a31);
const Rgb ROLL = Rgb::hex(0x98a2ad);
const Rgb ROLL_LIT = Rgb::hex(0xd4dbe2);
const Rgb ROLL_DARK = Rgb::hex(0x535a64);
const Rgb RAIL_TOP = Rgb::hex(0x7a8594);
// A switch's lit lane between its rollers, and the bars on its closed edges.
const Rgb LAMP_DARK = Rgb::hex(0xa8730e);
const Rgb STOP = Rgb::hex(0xd0342a);
const Shade FRAME = {Rgb::hex(0x7a8594), Rgb::hex(0x4a5360), Rgb::hex(0x323843)};

const unsigned CARGO[6] = {0x2f6fe0, 0x2eb84a, 0xf08a1c, 0x9a4fd6, 0xe0342c, 0xf2d21b};

// Midpoint of the cell edge that a crate crosses leaving in direction k.
GridPoint edgeMid(int k) {
    static const GridPoint m[4] = {{0.5, 0}, {0, -0.5}, {-0.5, 0}, {0, 0.5}};
    return m[k & 3];
}

// Outline of a belt made of arms from the centre square to the edges.
std::vector<GridPoint> armsOutline(const bool arms[4]) {
    const double w = HALF;
    std::vector<GridPoint> p;
    // Walk round the centre square (+u, +v, -u, -v), adding each arm.
    p.push_back({w, -w});
    if (arms[0]) {
        p.push_back({0.5, -w});
        p.push_back({0.5, w});
    }
    p.push_back({w, w});
    if (arms[3]) {
        p.push_back({w, 0.5});
        p.push_back({-w, 0.5});
    }
    p.push_back({-w, w});
    if (arms[2]) {
        p.push_back({-0.5, w});
        p.push_back({-0.5, -w});
    }
    p.push_back({-w, -w});
    if (arms[1]) {
        p.push_back({-w, -0.5});
        p.push_back({w, -0.5});
    }
    return p;
}

bool onCellEdge(GridPoint a, GridPoint b) {
    auto edge = [](double x) { return std::fabs(std::fabs(x) - 0.5) < 1e-9; };
    return (edge(a.u) && edge(b.u) && a.u == b.u) || (edge(a.v) && edge(b.v) && a.v == b.v);
}

// Rails and the dark rim along every side of a belt that does not join a
// neighbour.
void drawRails(cairo_t* cr, const Iso& iso, const std::vector<GridPoint>& outline, double z) {
    cairo_save(cr);
    iso.path(outline, z);
    cairo_clip(cr);
    for (size_t i = 0; i < outline.size(); ++i) {
        GridPoint a = outline[i], b = outline[(i + 1) % outline.size()];
        if (!onCellEdge(a, b)) {
            iso.line(a, b, z, RAIL_TOP, 2.6);
        }
    }
    cairo_restore(cr);
    for (size_t i = 0; i < outline.size(); ++i) {
        GridPoint a = outline[i], b = outline[(i + 1) % outline.size()];
        if (!onCellEdge(a, b)) {
            iso.line(a, b, z, INK, 1.0);
        }
    }
}

// Rollers across a straight run along u (alongU) or v, between lo and hi on
// the run's axis; positions repeat every PITCH so they line up cell to cell.
void drawStraightRollers(const Iso& iso, bool alongU, double lo, double hi, double z) {
    const double inner = HALF - RAIL;
    for (double c = -0.5 + PITCH / 2; c < 0.5; c += PITCH) {
        double a = std::max(lo, c - ROLLER), b = std::min(hi, c + ROLLER);
        if (b <= a) {
            continue;
        }
        if (alongU) {
            iso.fill(Iso::rect(a, b, -inner, inner), z, ROLL);
            iso.line({b, -inner}, {b, inner}, z, ROLL_LIT, 1.0);
            iso.line({a, -inner}, {a, inner}, z, ROLL_DARK, 1.0);
        } else {
            iso.fill(Iso::rect(-inner, inner, a, b), z, ROLL);
            iso.line({-inner, a}, {inner, a}, z, ROLL_LIT, 1.0);
            iso.line({-inner, b}, {inner, b}, z, ROLL_DARK, 1.0);
        }
    }
}

void drawArms(cairo_t* cr, const Iso& iso, const bool arms[4], bool mainAlongU, bool plate,
              double z0) {
    const double z = z0 + BoardArt::BELT_TOP;
    std::vector<GridPoint> outline = armsOutline(arms);
    iso.prism(outline, z0, z, {BED, FRAME.left, FRAME.right});
    iso.silhouette(outline, z0, z, INK);
    iso.fill(outline, z, BED);
    const double w = HALF;
    if (plate) {
        // A crossing: a riveted plate in the middle, rollers in every arm.
        for (int k = 0; k < 4; ++k) {
            if (!arms[k]) {
                continue;
            }
            if (k == 0) {
                drawStraightRollers(iso, true, w, 0.5, z);
            } else if (k == 2) {
                drawStraightRollers(iso, true, -0.5, -w, z);
            } else if (k == 1) {
                drawStraightRollers(iso, false, -0.5, -w, z);
            } else {
                drawStraightRollers(iso, false, w, 0.5, z);
            }
        }
        std::vector<GridPoint> sq = Iso::rect(-w + 0.04, w - 0.04, -w + 0.04, w - 0.04);
        iso.fill(sq, z, Rgb::hex(0x8c96a2));
        iso.line({-w + 0.04, w - 0.04}, {w - 0.04, w - 0.04}, z, ROLL_DARK);
        iso.line({w - 0.04, -w + 0.04}, {w - 0.04, w - 0.04}, z, ROLL_DARK);
        iso.line({-w + 0.04, -w + 0.04}, {w - 0.04, -w + 0.04}, z, ROLL_LIT);
        iso.line({-w + 0.04, -w + 0.04}, {-w + 0.04, w - 0.04}, z, ROLL_LIT);
        // Diagonal tread so the plate reads as a crossing, not a belt.
        iso.line({-0.12, -0.12}, {0.12, 0.12}, z, ROLL_DARK, 1.0);
        iso.line({-0.12, 0.12}, {0.12, -0.12}, z, ROLL_DARK, 1.0);
    } else {
        drawStraightRollers(iso, mainAlongU, -0.5, 0.5, z);
        for (int k = 0; k < 4; ++k) {
            if (!arms[k] || ((k % 2) == 0) == mainAlongU) {
                continue;
            }
            // A side belt's rollers run across its own short arm.
            bool alongU = (k % 2) == 0;
            double lo = (k == 0 || k == 3) ? w : -0.5;
            double hi = (k == 0 || k == 3) ? 0.5 : -w;
            drawStraightRollers(iso, alongU, lo, hi, z);
        }
    }
    drawRails(cr, iso, outline, z);
}

// The corner of the cell between the edges T + 1 and T + 2: a turn T curves
// round it.
GridPoint turnCorner(int t) {
    GridPoint a = edgeMid(t + 1), b = edgeMid(t + 2);
    return {a.u + b.u, a.v + b.v};
}

void turnAngles(int t, double& a0, double& a1) {
    GridPoint c = turnCorner(t);
    GridPoint a = edgeMid(t + 1), b = edgeMid(t + 2);
    a0 = std::atan2(a.v - c.v, a.u - c.u);
    a1 = std::atan2(b.v - c.v, b.u - c.u);
    // Sweep the quarter turn inside the cell, not the three quarters round.
    while (a1 - a0 > M_PI) {
        a1 -= 2 * M_PI;
    }
    while (a0 - a1 > M_PI) {
        a1 += 2 * M_PI;
    }
}

// A roller of constant width across a curved run, at angle a round the
// corner c; the straight belts' rollers are drawn the same way, so a curve
// reads as the same machine rather than a fan of wedges.
void curveRoller(const Iso& iso, GridPoint c, double a, double r0, double r1, double z,
                 const Rgb& face) {
    const double du = std::cos(a), dv = std::sin(a), nu = -dv, nv = du;
    const double h = ROLLER * 0.8;
    GridPoint p0 = {c.u + du * r0 - nu * h, c.v + dv * r0 - nv * h};
    GridPoint p1 = {c.u + du * r1 - nu * h, c.v + dv * r1 - nv * h};
    GridPoint q0 = {c.u + du * r0 + nu * h, c.v + dv * r0 + nv * h};
    GridPoint q1 = {c.u + du * r1 + nu * h, c.v + dv * r1 + nv * h};
    iso.fill({p0, p1, q1, q0}, z, face);
    // Light from the upper left: the roller's edge turned that way is lit.
    bool qLit = (nu - nv) < 0;
    iso.line(qLit ? q0 : p0, qLit ? q1 : p1, z, ROLL_LIT);
    iso.line(qLit ? p0 : q0, qLit ? p1 : q1, z, ROLL_DARK);
}

// A curve, and the turntable of a switch when table is set. The curve's bed,
// rollers and rails sit in the same place in both, so a blinking switch keeps
// its way and only the plate and the light on its lane come and go.
//
// One picture serves a switch in either state and both ways of travel, so it
// cannot point: it shows which two edges the lane joins. On a switch the lane
// is lit end to end across a dark plate and the two edges it leaves alone
// are barred in red, so the way reads by light and dark alone, in grey and
// for players who cannot tell the hues apart.
void drawCurve(cairo_t* cr, const Iso& iso, int t, bool table) {
    const double z = BoardArt::BELT_TOP;
    GridPoint c = turnCorner(t);
    double a0, a1;
    turnAngles(t, a0, a1);
    std::vector<GridPoint> band = Iso::sector(c, 0.5 - HALF, 0.5 + HALF, a0, a1, 18);
    const double tableR = 0.47;
    std::vector<GridPoint> disc = Iso::disc({0, 0}, tableR, 48);
    std::vector<std::vector<GridPoint>> parts = {band};
    if (table) {
        parts.push_back(disc);
    }
    const Shade tableShade = {Rgb::hex(0x2b3039), Rgb::hex(0x3a414b), Rgb::hex(0x22262d)};
    iso.solid(parts, 0, z, table ? tableShade : Shade{BED, FRAME.left, FRAME.right});
    iso.silhouette(parts, 0, z, INK);
    if (table) {
        // A machined edge round the plate, and the stops on the two edges
        // the lane does not reach.
        iso.path(disc, z);
        Rgb::hex(0xaab3bd).use(cr);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        for (int k : {t, t + 3}) {
            GridPoint m = edgeMid(k);
            // Across the edge, just inside the plate's rim.
            GridPoint along = {m.v * 2, -m.u * 2}, in = {m.u * 2, m.v * 2};
            auto at = [&](double a, double b) {
                return GridPoint{in.u * a + along.u * b, in.v * a + along.v * b};
            };
            std::vector<GridPoint> bar = {at(0.24, -0.2), at(0.45, -0.2), at(0.45, 0.2),
                                          at(0.24, 0.2)};
            iso.fill(bar, z, STOP);
            iso.path(bar, z);
            INK.use(cr);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        }
    }
    iso.fill(band, z, table ? LAMP : BED);
    // Rollers start a little off the inner rail so their inner ends stay apart.
    const double r0 = 0.5 - HALF + RAIL + 0.05, r1 = 0.5 + HALF - RAIL;
    if (table) {
        // Lit rollers: only the gaps between them stay dark.
        for (int i = 1; i < 4; ++i) {
            double a = a0 + (a1 - a0) * i / 4;
            GridPoint p = {c.u + std::cos(a) * r0, c.v + std::sin(a) * r0};
            GridPoint q = {c.u + std::cos(a) * r1, c.v + std::sin(a) * r1};
            iso.line(p, q, z, LAMP_DARK, 1.0);
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            double a = a0 + (a1 - a0) * (i + 0.5) / 3;
            curveRoller(iso, c, a, r0, r1, z, ROLL);
        }
    }
    // Rails along both arcs; the radial ends join the neighbours.
    const Rgb rail = table ? LAMP.lighter(0.6) : RAIL_TOP;
    cairo_save(cr);
    iso.path(band, z);
    cairo_clip(cr);
    size_t n = band.size() / 2;
    for (size_t i = 0; i + 1 < n; ++i) {
        iso.line(band[i], band[i + 1], z, rail, 2.6);
        iso.line(band[n + i], band[n + i + 1], z, rail, 2.6);
    }
    cairo_restore(cr);
    for (size_t i = 0; i + 1 < n; ++i) {
        iso.line(band[i], band[i + 1], z, INK);
        iso.line(band[n + i], band[n + i + 1], z, INK);
    }
}

void crateShape(const Iso& iso, cairo_t* cr, int colour, double z0) {
    Rgb base = BoardArt::cargoColour(colour);
    const double s = 0.30, hgt = 14;
    Shade shade = {base.lighter(0.30), base.darker(0.05), base.darker(0.38)};
    std::vector<GridPoint> foot = Iso::rect(-s, s, -s, s);
    iso.prism(foot, z0, z0 + hgt, shade);
    // Planks: a lighter frame round each visible face.
    const Rgb frameL = base.lighter(0.18), frameR = base.darker(0.22);
    double x0, y0, x1, y1;
    // Left face (u = -s): frame lines near its edges.
    auto faceLine = [&](GridPoint a, GridPoint b, double za, double zb, const Rgb& c) {
        iso.toScreen(a.u, a.v, za, x0, y0);
        iso.toScreen(b.u, b.v, zb, x1, y1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        c.use(cr);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    };
    faceLine({-s, -s + 0.06}, {-s, s - 0.06}, z0 + 2, z0 + 2, frameL);
    faceLine({-s, -s + 0.06}, {-s, s - 0.06}, z0 + hgt - 2, z0 + hgt - 2, frameL);
    faceLine({-s, -s + 0.06}, {-s, s - 0.06}, z0 + 2, z0 + hgt - 2, frameL);
    faceLine({-s + 0.06, s}, {s - 0.06, s}, z0 + 2, z0 + 2, frameR);
    faceLine({-s + 0.06, s}, {s - 0.06, s}, z0 + hgt - 2, z0 + hgt - 2, frameR);
    faceLine({-s + 0.06, s}, {s - 0.06, s}, z0 + hgt - 2, z0 + 2, frameR);
    iso.silhouette(foot, z0, z0 + hgt, INK);
    // Inner edges: the top's two near sides and the front corner.
    iso.line({-s, -s}, {-s, s}, z0 + hgt, base.lighter(0.55));
    iso.line({-s, s}, {s, s}, z0 + hgt, base.lighter(0.15));
    faceLine({-s, s}, {-s, s}, z0, z0 + hgt, base.darker(0.55));
    double cx, cy;
    iso.toScreen(0, 0, z0 + hgt, cx, cy);
    BoardArt::drawSymbol(cr, colour, cx, cy + 0.5, 14, 0.62);
}

// One layer of a gate. The gatehouse stands over the end of the belt; its
// doorway faces the oncoming crate. Direction 0 takes crates moving along +u
// and stretches towards +u; direction 1 takes crates moving along -v.
void gateLayer(cairo_t* cr, const Iso& iso, int direction, int colour, bool back) {
    Rgb base = BoardArt::cargoColour(colour);
    const double wallH = 24, doorH = 19, door = 0.36;
    double u0, u1, v0, v1;
    if (direction == 0) {
        u0 = -0.2, u1 = 0.75, v0 = -0.5, v1 = 0.5;
    } else {
        u0 = -0.5, u1 = 0.5, v0 = -0.75, v1 = 0.2;
    }
    // The doorway on the face the crate comes through.
    auto doorway = [&](double z) {
        double x, y;
        GridPoint a = direction == 0 ? GridPoint{u0, -door} : GridPoint{-door, v1};
        GridPoint b = direction == 0 ? GridPoint{u0, door} : GridPoint{door, v1};
        iso.toScreen(a.u, a.v, 0, x, y);
        cairo_move_to(cr, x, y);
        iso.toScreen(b.u, b.v, 0, x, y);
        cairo_line_to(cr, x, y);
        iso.toScreen(b.u, b.v, z, x, y);
        cairo_line_to(cr, x, y);
        iso.toScreen(a.u, a.v, z, x, y);
        cairo_line_to(cr, x, y);
        cairo_close_path(cr);
    };
    if (back) {
        // The dark inside of the house, seen through the doorway.
        const Rgb inside = Rgb::hex(0x121117);
        doorway(doorH);
        inside.use(cr);
        cairo_fill(cr);
        doorway(doorH);
        cairo_clip(cr);
        // The floor inside, dimly lit in the house's colour: a flat tone,
        // since a soft glow this dark breaks into rings on the 16-bit screen.
        std::vector<GridPoint> floor = direction == 0 ? Iso::rect(u0, u1 - 0.08, -door, door)
                                                      : Iso::rect(-door, door, v0 + 0.08, v1);
        iso.fill(floor, 0, inside.mix(base, 0.35));
        cairo_reset_clip(cr);
        return;
    }
    cairo_push_group(cr);
    std::vector<GridPoint> foot = Iso::rect(u0, u1, v0, v1);
    Shade walls = {base.darker(0.1), base.darker(0.08), base.darker(0.42)};
    iso.prism(foot, 0, wallH, walls);
    iso.silhouette(foot, 0, wallH, INK);
    // Roof: a dark slab with a slight overhang.
    std::vector<GridPoint> roof = Iso::rect(u0 - 0.06, u1 + 0.04, v0 - 0.04, v1 + 0.06);
    iso.prism(roof, wallH, wallH + 3, {Rgb::hex(0x5a606b), Rgb::hex(0x454b55), Rgb::hex(0x30353d)});
    iso.silhouette(roof, wallH, wallH + 3, INK);
    // Door frame in the bright colour, then the hole cut through.
    doorway(doorH + 2.5);
    base.lighter(0.35).use(cr);
    cairo_fill(cr);
    // The hole is narrower than the frame by the posts' width.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    double x, y;
    GridPoint a = direction == 0 ? GridPoint{u0, -door + 0.07} : GridPoint{-door + 0.07, v1};
    GridPoint b = direction == 0 ? GridPoint{u0, door - 0.07} : GridPoint{door - 0.07, v1};
    iso.toScreen(a.u, a.v, -1, x, y);
    cairo_move_to(cr, x, y);
    iso.toScreen(b.u, b.v, -1, x, y);
    cairo_line_to(cr, x, y);
    iso.toScreen(b.u, b.v, doorH, x, y);
    cairo_line_to(cr, x, y);
    iso.toScreen(a.u, a.v, doorH, x, y);
    cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    // Sign on the roof: the colour and its symbol, upright so it reads.
    double sx, sy;
    iso.toScreen((u0 + u1) / 2, (v0 + v1) / 2, wallH + 3, sx, sy);
    const double sw = 20, sh = 16;
    double left = std::floor(sx - sw / 2) + 0.5, top = std::floor(sy - sh - 1) + 0.5;
    cairo_rectangle(cr, sx - 1.5, sy - 4, 3, 5);
    INK.use(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, left, top, sw, sh);
    base.use(cr);
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_rectangle(cr, left + 1, top + 1, sw - 2, sh - 2);
    base.lighter(0.4).use(cr);
    cairo_stroke(cr);
    BoardArt::drawSymbol(cr, colour, left + sw / 2 - 0.5, top + sh / 2 - 0.5, 12, 0.95);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

struct TruckFrame {
    int direction;
    // Truck coordinates: s from the tail (at the dock) towards the cab, t
    // across. Returns the cell-space box.
    void box(double s0, double s1, double t0, double t1, double& u0, double& u1, double& v0,
             double& v1) const {
        if (direction == 0) {
            u0 = -s1, u1 = -s0, v0 = t0, v1 = t1;
        } else {
            v0 = s0, v1 = s1, u0 = t0, u1 = t1;
        }
    }
};

void truckPart(const Iso& iso, const TruckFrame& f, double s0, double s1, double t0, double t1,
               double z0, double z1, const Shade& shade) {
    double u0, u1, v0, v1;
    f.box(s0, s1, t0, t1, u0, u1, v0, v1);
    iso.prism(Iso::rect(u0, u1, v0, v1), z0, z1, shade);
    iso.silhouette(Iso::rect(u0, u1, v0, v1), z0, z1, INK);
}

void wheel(cairo_t* cr, const Iso& iso, const TruckFrame& f, double s, double t) {
    double u, v;
    if (f.direction == 0) {
        u = -s, v = t;
    } else {
        u = t, v = s;
    }
    double x, y;
    iso.toScreen(u, v, 3, x, y);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The wheel's disc lies in the truck's side, which is sheared on screen.
    if (f.direction == 0) {
        cairo_matrix_t m = {1, -0.5, 0, 1, 0, 0};
        cairo_transform(cr, &m);
    } else {
        cairo_matrix_t m = {1, 0.5, 0, 1, 0, 0};
        cairo_transform(cr, &m);
    }
    cairo_arc(cr, 0, 0, 3.6, 0, 2 * M_PI);
    INK.use(cr);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 1.5, 0, 2 * M_PI);
    Rgb::hex(0x8d949c).use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void truckShape(cairo_t* cr, const Iso& iso, int direction) {
    TruckFrame f{direction};
    const Shade chassis = {Rgb::hex(0x3a3f47), Rgb::hex(0x30343b), Rgb::hex(0x22252a)};
    const Shade cargo = {Rgb::hex(0xf1ece0), Rgb::hex(0xd5cfc2), Rgb::hex(0xa49e92)};
    const Shade cab = {Rgb::hex(0x6f8f96), Rgb::hex(0x557a82), Rgb::hex(0x3c5960)};
    // The side that faces the viewer: +v for a truck along u, -u for one
    // along v (t = +0.3 and t = -0.3 in truck coordinates).
    double near = direction == 0 ? 0.30 : -0.30;
    truckPart(iso, f, -0.40, 1.40, -0.28, 0.28, 2, 6, chassis);
    wheel(cr, iso, f, -0.05, near);
    wheel(cr, iso, f, 0.45, near);
    wheel(cr, iso, f, 1.15, near);
    truckPart(iso, f, -0.45, 0.75, -0.34, 0.34, 6, 27, cargo);
    // A stripe along the cargo box and a darker tail frame.
    {
        double u0, u1, v0, v1;
        f.box(-0.45, 0.75, -0.34, 0.34, u0, u1, v0, v1);
        GridPoint a, b;
        if (direction == 0) {
            a = {u0, v1}, b = {u1, v1};
        } else {
            a = {u0, v0}, b = {u0, v1};
        }
        for (double z = 12; z <= 15; z += 1) {
            iso.line(a, b, z, Rgb::hex(0x46606a), 1.0);
        }
        // Roof ribs.
        for (double s = -0.25; s < 0.75; s += 0.3) {
            double uu0, uu1, vv0, vv1;
            f.box(s, s, -0.34, 0.34, uu0, uu1, vv0, vv1);
            iso.line({uu0, vv0}, {uu1, vv1}, 27, Rgb::hex(0xc9c3b6), 1.0);
        }
    }
    truckPart(iso, f, 0.82, 1.40, -0.31, 0.31, 6, 20, cab);
    // Windscreen on the cab's front and a side window.
    {
        double x, y;
        auto quad = [&](GridPoint a, GridPoint b, double z0, double z1, const Rgb& c) {
            iso.toScreen(a.u, a.v, z0, x, y);
            cairo_move_to(cr, x, y);
            iso.toScreen(b.u, b.v, z0, x, y);
            cairo_line_to(cr, x, y);
            iso.toScreen(b.u, b.v, z1, x, y);
            cairo_line_to(cr, x, y);
            iso.toScreen(a.u, a.v, z1, x, y);
            cairo_line_to(cr, x, y);
            cairo_close_path(cr);
            c.use(cr);
            cairo_fill(cr);
        };
        const Rgb glass = Rgb::hex(0x9fd3e6), glassDark = Rgb::hex(0x4b7d91);
        if (direction == 0) {
            quad({-1.40, -0.24}, {-1.40, 0.24}, 12, 18, glass);
            quad({-1.30, 0.31}, {-0.98, 0.31}, 12, 18, glassDark);
            // Headlights.
            quad({-1.40, -0.26}, {-1.40, -0.16}, 8, 10, Rgb::hex(0xfff2b0));
            quad({-1.40, 0.16}, {-1.40, 0.26}, 8, 10, Rgb::hex(0xfff2b0));
        } else {
            quad({-0.24, 1.40}, {0.24, 1.40}, 12, 18, glassDark);
            quad({-0.31, 0.98}, {-0.31, 1.30}, 12, 18, glass);
            quad({-0.26, 1.40}, {-0.16, 1.40}, 8, 10, Rgb::hex(0xfff2b0));
            quad({0.16, 1.40}, {0.26, 1.40}, 8, 10, Rgb::hex(0xfff2b0));
        }
    }
}

void drawStar(cairo_t* cr, double cx, double cy, double r, double squash) {
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double rr = (i % 2 == 0) ? r : r * 0.45;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a) * squash;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

} // namespace

Rgb BoardArt::floorColour() {
    return Rgb::hex(0x5b5f66);
}

Rgb BoardArt::cargoColour(int colour) {
    return Rgb::hex(CARGO[((colour % 6) + 6) % 6]);
}

void BoardArt::drawSymbol(cairo_t* cr, int colour, double cx, double cy, double size,
                          double squash) {
    // The six shapes are told apart by their outline alone, for players who
    // cannot tell the colours apart: a round blob, a point at the top, four
    // square corners, points at top and bottom (narrower than it is tall, so
    // it never reads as the round one), four arms, five spikes.
    const double r = size / 2;
    cairo_save(cr);
    cairo_new_path(cr);
    switch (((colour % 6) + 6) % 6) {
    case 0: // circle
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, squash);
        cairo_arc(cr, 0, 0, r * 0.84, 0, 2 * M_PI);
        cairo_restore(cr);
        break;
    case 1: // triangle
        cairo_move_to(cr, cx, cy - r * 1.05 * squash);
        cairo_line_to(cr, cx + r * 1.02, cy + r * 0.85 * squash);
        cairo_line_to(cr, cx - r * 1.02, cy + r * 0.85 * squash);
        cairo_close_path(cr);
        break;
    case 2: // square
        cairo_rectangle(cr, cx - r * 0.84, cy - r * 0.84 * squash, r * 1.68, r * 1.68 * squash);
        break;
    case 3: { // diamond, standing on its point
        double hw = r * 0.62, hh = r * 1.2 * (0.5 + squash / 2);
        cairo_move_to(cr, cx, cy - hh);
        cairo_line_to(cr, cx + hw, cy);
        cairo_line_to(cr, cx, cy + hh);
        cairo_line_to(cr, cx - hw, cy);
        cairo_close_path(cr);
        break;
    }
    case 4: { // plus
        double a = r * 0.34, b = r * 1.0;
        double as = a * std::max(squash, 0.8), bs = b * (0.3 + squash * 0.7);
        cairo_move_to(cr, cx - a, cy - bs);
        cairo_line_to(cr, cx + a, cy - bs);
        cairo_line_to(cr, cx + a, cy - as);
        cairo_line_to(cr, cx + b, cy - as);
        cairo_line_to(cr, cx + b, cy + as);
        cairo_line_to(cr, cx + a, cy + as);
        cairo_line_to(cr, cx + a, cy + bs);
        cairo_line_to(cr, cx - a, cy + bs);
        cairo_line_to(cr, cx - a, cy + as);
        cairo_line_to(cr, cx - b, cy + as);
        cairo_line_to(cr, cx - b, cy - as);
        cairo_line_to(cr, cx - a, cy - as);
        cairo_close_path(cr);
        break;
    }
    default: // star
        drawStar(cr, cx, cy + r * 0.12 * squash, r * 1.22, 0.35 + squash * 0.65);
        break;
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr, 2.0);
    INK.use(cr, 0.9);
    cairo_stroke_preserve(cr);
    Rgb::hex(0xfdfcf7).use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool BoardArt::knowsConveyor(const std::string& s) {
    static const char* const known[] = {
        "02",          "13",          "02 con 1",    "02 con 3",    "13 con 0", "13 con 2",
        "02 cross",    "13 cross",    "0 turn",      "1 turn",      "2 turn",   "3 turn",
        "0 turn high", "1 turn high", "2 turn high", "3 turn high",
    };
    for (const char* k : known) {
        if (s == k) {
            return true;
        }
    }
    return false;
}

void BoardArt::drawConveyor(cairo_t* cr, double cx, double cy, const std::string& s) {
    Iso iso(cr, cx, cy);
    cairo_save(cr);
    if (s.size() >= 6 && s.compare(1, 5, " turn") == 0) {
        int t = s[0] - '0';
        // The plain curve is also the dark frame of a blinking switch.
        drawCurve(cr, iso, t, s.size() > 6);
    } else {
        bool arms[4] = {false, false, false, false};
        bool alongU = s.compare(0, 2, "02") == 0;
        arms[alongU ? 0 : 1] = arms[alongU ? 2 : 3] = true;
        bool cross = s.find("cross") != std::string::npos;
        if (cross) {
            arms[0] = arms[1] = arms[2] = arms[3] = true;
        }
        size_t con = s.find("con ");
        if (con != std::string::npos) {
            arms[s[con + 4] - '0'] = true;
        }
        drawArms(cr, iso, arms, alongU, cross, 0);
    }
    cairo_restore(cr);
}

void BoardArt::drawTurnPath(cairo_t* cr, double cx, double cy, int turn, int entryEdge,
                            const Rgb& colour) {
    const int t = turn & 3;
    const int first = (t + 1) & 3, second = (t + 2) & 3;
    if (entryEdge != first && entryEdge != second) {
        return;
    }
    const int exitEdge = entryEdge == first ? second : first;
    Iso iso(cr, cx, cy);
    GridPoint in = edgeMid(entryEdge), out = edgeMid(exitEdge), c = turnCorner(t);
    // Straight runs reach a little past the cell so that in and out read at
    // a glance; between them the quarter circle the belt follows.
    const double reach = 1.5;
    std::vector<GridPoint> path = {{in.u * reach, in.v * reach}};
    double a0 = std::atan2(in.v - c.v, in.u - c.u), a1 = std::atan2(out.v - c.v, out.u - c.u);
    while (a1 - a0 > M_PI) {
        a1 -= 2 * M_PI;
    }
    while (a0 - a1 > M_PI) {
        a1 += 2 * M_PI;
    }
    for (int i = 0; i <= 8; ++i) {
        double a = a0 + (a1 - a0) * i / 8;
        path.push_back({c.u + 0.5 * std::cos(a), c.v + 0.5 * std::sin(a)});
    }
    GridPoint tip = {out.u * (reach + 0.25), out.v * (reach + 0.25)};
    const double z = BELT_TOP + 3;
    double x, y, ex, ey, tx, ty;
    iso.toScreen(out.u * reach, out.v * reach, z, ex, ey);
    iso.toScreen(tip.u, tip.v, z, tx, ty);
    double dx = tx - ex, dy = ty - ey, len = std::sqrt(dx * dx + dy * dy);
    double nx = -dy / len * 4, ny = dx / len * 4;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (size_t i = 0; i < path.size(); ++i) {
            iso.toScreen(path[i].u, path[i].v, z, x, y);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_line_to(cr, ex, ey);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        (pass == 0 ? INK : colour).use(cr);
        cairo_set_line_width(cr, pass == 0 ? 4.0 : 2.0);
        cairo_stroke(cr);
        cairo_move_to(cr, tx, ty);
        cairo_line_to(cr, ex + nx, ey + ny);
        cairo_line_to(cr, ex - nx, ey - ny);
        cairo_close_path(cr);
        if (pass == 0) {
            cairo_set_line_width(cr, 2.0);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
}

void BoardArt::drawCrate(cairo_t* cr, double cx, double cy, int colour) {
    Iso iso(cr, cx, cy);
    cairo_save(cr);
    crateShape(iso, cr, colour, 0);
    cairo_restore(cr);
}

void BoardArt::drawGate(cairo_t* cr, double cx, double cy, int direction, int colour, bool back) {
    Iso iso(cr, cx, cy);
    cairo_save(cr);
    gateLayer(cr, iso, direction, colour, back);
    cairo_restore(cr);
}

void BoardArt::drawTruck(cairo_t* cr, double cx, double cy, int direction) {
    Iso iso(cr, cx, cy);
    cairo_save(cr);
    truckShape(cr, iso, direction);
    cairo_restore(cr);
}

std::unique_ptr<Canvas> BoardArt::makeConveyor(const std::string& suffix) {
    if (!knowsConveyor(suffix)) {
        return nullptr;
    }
    auto c = std::make_unique<Canvas>(CELL_W, BELT_H);
    c->setBackdrop(floorColour());
    drawConveyor(c->cr(), 20, BELT_H - 10, suffix);
    return c;
}

std::unique_ptr<Canvas> BoardArt::makeCrate(int colour) {
    auto c = std::make_unique<Canvas>(CELL_W, CRATE_H);
    c->setBackdrop(BED);
    drawCrate(c->cr(), 20, CRATE_H - 10, colour);
    return c;
}

std::unique_ptr<Canvas> BoardArt::makeGate(int direction, int colour, bool back) {
    auto c = std::make_unique<Canvas>(GATE_W, GATE_H);
    c->setBackdrop(floorColour());
    double ox = direction == 0 ? 20 : GATE_W - 20;
    drawGate(c->cr(), ox, GATE_H - 10, direction, colour, back);
    return c;
}

std::unique_ptr<Canvas> BoardArt::makeTruck(int direction) {
    auto c = std::make_unique<Canvas>(TRUCK_W, TRUCK_H);
    c->setBackdrop(floorColour());
    // The dock cell's centre: (40, h - 20) for truck 0, (w - 40, h - 20) for 1.
    double ox = direction == 0 ? 40 : TRUCK_W - 40;
    drawTruck(c->cr(), ox, TRUCK_H - 20, direction);
    return c;
}
