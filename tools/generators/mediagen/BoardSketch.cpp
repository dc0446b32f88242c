// SPDX-License-Identifier: MIT
#include "BoardSketch.h"

#include "BoardArt.h"
#include "game/BoardGeometry.h"

#include <algorithm>

// Gathers board pieces as records in grid coordinates and paints them later, back to front. The
// adding methods draw nothing; draw sorts a copy of the list by depth key, projects each piece to
// the screen and passes it to BoardArt, so the sketch stays unchanged and can be drawn again at
// another origin.
void BoardSketch::add(Piece p) {
    p.order = static_cast<int>(pieces.size());
    pieces.push_back(p);
}

void BoardSketch::conveyor(double x, double y, const std::string& suffix) {
    add({BELT, x, y, suffix, 0, 0, 0, 0});
}

void BoardSketch::crate(double x, double y, int colour) {
    add({CRATE, x, y, "", colour, 0, BoardGeometry::CRATE_DEPTH_BIAS, 0});
}

void BoardSketch::gate(double x, double y, int direction, int colour) {
    add({GATE_BACK, x, y, "", direction, colour, 0, 0});
    // Even directions take the "02" belt and odd ones "13", so direction 3 gives 3 % 2 = 1 and
    // "13".
    add({BELT, x, y, direction % 2 == 0 ? "02" : "13", 0, 0, 0, 0});
    add({GATE_FRONT, x, y, "", direction, colour, BoardGeometry::GATE_DEPTH_BIAS, 0});
}

void BoardSketch::truck(double x, double y, int direction) {
    add({TRUCK, x, y, "", direction, 0, BoardGeometry::TRUCK_DEPTH_BIAS, 0});
}

void BoardSketch::draw(cairo_t* cr, double ox, double oy) const {
    // The game's depth keys give the same overlaps here.
    std::vector<Piece> sorted = pieces;
    auto key = [](const Piece& p) { return BoardGeometry::depthKey(p.x, p.y, p.bias); };
    // The sort must be stable: a gate's back layer and its belt share cell and bias, so their keys
    // tie and insertion order keeps the belt on top.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Piece& a, const Piece& b) { return key(a) < key(b); });
    for (const Piece& p : sorted) {
        double sx = ox + BoardGeometry::stepX(p.x, p.y), sy = oy + BoardGeometry::stepY(p.x, p.y);
        switch (p.kind) {
        case BELT:
            BoardArt::drawConveyor(cr, sx, sy, p.suffix);
            break;
        case CRATE:
            // Screen y grows downwards, so subtracting BELT_TOP lifts the crate onto the belt's
            // surface.
            BoardArt::drawCrate(cr, sx, sy - BoardArt::BELT_TOP, p.a);
            break;
        case GATE_BACK:
            BoardArt::drawGate(cr, sx, sy, p.a, p.b, true);
            break;
        case GATE_FRONT:
            BoardArt::drawGate(cr, sx, sy, p.a, p.b, false);
            break;
        case TRUCK:
            BoardArt::drawTruck(cr, sx, sy, p.a);
            break;
        }
    }
}
