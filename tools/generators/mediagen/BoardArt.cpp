// SPDX-License-Identifier: MIT
#include "BoardArt.h"

#include "Iso.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const unsigned CARGO[6] = {0x2f6fe0, 0x2eb84a, 0xf08a1c, 0x9a4fd6, 0xe0342c, 0xf2d21b};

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
        GridPoint a = direction == 0 ? GridPoint{u0, -door} : GridPoint{-door, v1};
        GridPoint b = direction == 0 ? GridPoint{u0, door} : GridPoint{door, v1};
        iso.wall(a, b, 0, z);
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
    GridPoint a = direction == 0 ? GridPoint{u0, -door + 0.07} : GridPoint{-door + 0.07, v1};
    GridPoint b = direction == 0 ? GridPoint{u0, door - 0.07} : GridPoint{door - 0.07, v1};
    iso.wall(a, b, -1, doorH);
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
        auto quad = [&](GridPoint a, GridPoint b, double z0, double z1, const Rgb& c) {
            iso.wall(a, b, z0, z1);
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

std::unique_ptr<Canvas> BoardArt::makeCrate(int colour) {
    auto c = std::make_unique<Canvas>(CELL_W, CRATE_H);
    c->setBackdrop(bedColour());
    drawCrate(c->cr(), BoardGeometry::originX(0, CELL_W), BoardGeometry::originY(CRATE_H), colour);
    return c;
}

std::unique_ptr<Canvas> BoardArt::makeGate(int direction, int colour, bool back) {
    auto c = std::make_unique<Canvas>(GATE_W, GATE_H);
    c->setBackdrop(floorColour());
    drawGate(c->cr(), BoardGeometry::originX(direction, GATE_W), BoardGeometry::originY(GATE_H),
             direction, colour, back);
    return c;
}

std::unique_ptr<Canvas> BoardArt::makeTruck(int direction) {
    auto c = std::make_unique<Canvas>(TRUCK_W, TRUCK_H);
    c->setBackdrop(floorColour());
    // The dock cell's centre: the game's origin, less the row further down
    // that a truck facing 1 is drawn at.
    const double down = BoardGeometry::truckDrawnRow(direction, 0.0);
    const double ox = BoardGeometry::truckOriginX(direction, static_cast<double>(TRUCK_W)) -
                      BoardGeometry::stepX(0.0, down);
    const double oy = BoardGeometry::truckOriginY(direction, static_cast<double>(TRUCK_H)) -
                      BoardGeometry::stepY(0.0, down);
    drawTruck(c->cr(), ox, oy, direction);
    return c;
}
