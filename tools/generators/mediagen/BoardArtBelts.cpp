// SPDX-License-Identifier: MIT
#include "BoardArt.h"

#include "Iso.h"
#include "Palette.h"
#include "ResourceTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The belts: straight runs, crossings, joins, curves and switches, and the
// path a crate takes through a curve.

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
// A switch: its lit lane, the gaps between the lane's rollers, and the plate
// the lane crosses with the rim round it.
const Rgb LAMP_LANE = LAMP.lighter(0.25);
const Rgb LAMP_DARK = Rgb::hex(0xc89420);
const Rgb PLATE = Rgb::hex(0x1c2027);
const Rgb PLATE_RIM = Rgb::hex(0x8e98a4);
const Shade FRAME = {Rgb::hex(0x7a8594), Rgb::hex(0x4a5360), Rgb::hex(0x323843)};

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
// its way and only the plate, its rim and the light on its lane come and go.
//
// One picture serves a switch in either state and both ways of travel, so it
// cannot point: it shows which two edges the lane joins. On a switch the lane
// is lit end to end, the brightest thing on the board, across a plate that is
// the darkest, and the plate's far side is left bare: any mark there would
// read as an arrow to the exit the crate does not take. Light against dark
// reads the same in grey and for players who cannot tell the hues apart.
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
    const Shade tableShade = {PLATE, Rgb::hex(0x3a414b), Rgb::hex(0x22262d)};
    iso.solid(parts, 0, z, table ? tableShade : Shade{BED, FRAME.left, FRAME.right});
    iso.silhouette(parts, 0, z, INK);
    if (table) {
        // A machined rim round the whole plate: it comes and goes with the
        // light when the cursor's switch blinks, a ring that catches the eye
        // on a busy board, and being round it points nowhere.
        iso.path(Iso::disc({0, 0}, tableR - 0.035, 48), z);
        PLATE_RIM.use(cr);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    // Rollers start a little off the inner rail so their inner ends stay apart.
    const double r0 = 0.5 - HALF + RAIL + 0.05, r1 = 0.5 + HALF - RAIL;
    if (table) {
        // On the plate the light runs wider than the belt, right to the rim
        // on the corner's side, so the way reads at 1x at a glance; off the
        // plate, at the cell's edges, it is the belt that joins the
        // neighbours. One dark line bounds it on the far side.
        const double outer = 0.5 + HALF + 0.08;
        std::vector<GridPoint> lit = Iso::sector(c, 0.05, outer, a0, a1, 18);
        iso.fill(band, z, LAMP_LANE);
        cairo_save(cr);
        iso.path(disc, z);
        cairo_clip(cr);
        iso.fill(lit, z, LAMP_LANE);
        for (int i = 1; i < 4; ++i) {
            double a = a0 + (a1 - a0) * i / 4;
            GridPoint p = {c.u + std::cos(a) * 0.12, c.v + std::sin(a) * 0.12};
            GridPoint q = {c.u + std::cos(a) * (outer - 0.06), c.v + std::sin(a) * (outer - 0.06)};
            iso.line(p, q, z, LAMP_DARK, 1.0);
        }
        size_t n = lit.size() / 2;
        for (size_t i = 0; i + 1 < n; ++i) {
            iso.line(lit[n + i], lit[n + i + 1], z, INK);
        }
        cairo_restore(cr);
        // The belt's rails where the lane leaves the plate.
        cairo_save(cr);
        double ox, oy;
        iso.toScreen(0, 0, z, ox, oy);
        cairo_rectangle(cr, ox - 1000, oy - 1000, 2000, 2000);
        iso.path(disc, z);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        n = band.size() / 2;
        for (size_t i = 0; i + 1 < n; ++i) {
            iso.line(band[i], band[i + 1], z, INK);
            iso.line(band[n + i], band[n + i + 1], z, INK);
        }
        cairo_restore(cr);
        return;
    }
    iso.fill(band, z, BED);
    for (int i = 0; i < 3; ++i) {
        double a = a0 + (a1 - a0) * (i + 0.5) / 3;
        curveRoller(iso, c, a, r0, r1, z, ROLL);
    }
    // Rails along both arcs; the radial ends join the neighbours.
    cairo_save(cr);
    iso.path(band, z);
    cairo_clip(cr);
    size_t n = band.size() / 2;
    for (size_t i = 0; i + 1 < n; ++i) {
        iso.line(band[i], band[i + 1], z, RAIL_TOP, 2.6);
        iso.line(band[n + i], band[n + i + 1], z, RAIL_TOP, 2.6);
    }
    cairo_restore(cr);
    for (size_t i = 0; i + 1 < n; ++i) {
        iso.line(band[i], band[i + 1], z, INK);
        iso.line(band[n + i], band[n + i + 1], z, INK);
    }
}

} // namespace

Rgb BoardArt::bedColour() {
    return BED;
}

bool BoardArt::knowsConveyor(const std::string& s) {
    for (const char* k : tamo::CONVEYOR_SUFFIXES) {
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

std::unique_ptr<Canvas> BoardArt::makeConveyor(const std::string& suffix) {
    if (!knowsConveyor(suffix)) {
        return nullptr;
    }
    auto c = std::make_unique<Canvas>(CELL_W, BELT_H);
    c->setBackdrop(floorColour());
    drawConveyor(c->cr(), BoardGeometry::originX(0, CELL_W), BoardGeometry::originY(BELT_H),
                 suffix);
    return c;
}
