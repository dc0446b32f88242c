// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_BOARDART_H
#define MEDIAGEN_BOARDART_H

#include "Canvas.h"
#include "Rgb.h"
#include "game/BoardGeometry.h"

#include <cairo.h>
#include <memory>
#include <string>

// The pictures that stand on the board: belts, crates, gates and trucks.
// Every picture puts the cell centre where the game sets the sprite's
// origin, so neighbouring pieces join when the game projects them.
//
// The draw* calls paint onto any context with the cell centre (the truck's
// dock cell, for trucks) at (cx, cy); the make* calls return whole pictures.
class BoardArt {
public:
    static constexpr int CELL_W = BoardGeometry::CELL_WIDTH;
    static constexpr int CRATE_H = 32;
    static constexpr int GATE_W = 48;
    static constexpr int GATE_H = 58;
    static constexpr int TRUCK_W = 60;
    static constexpr int TRUCK_H = 56;
    // The belt's surface above the floor, where the game draws crates.
    static constexpr int BELT_TOP = BoardGeometry::CRATE_LIFT;

    static Rgb floorColour();
    static Rgb cargoColour(int colour);
    // The bed of a belt, between its rails: what a crate stands on.
    static Rgb bedColour();

    // A conveyor by its name's suffix ("02", "13 con 2", "0 turn high", ...);
    // returns null for a suffix it does not know.
    static std::unique_ptr<Canvas> makeConveyor(const std::string& suffix);
    static std::unique_ptr<Canvas> makeCrate(int colour);
    static std::unique_ptr<Canvas> makeGate(int direction, int colour, bool back);
    static std::unique_ptr<Canvas> makeTruck(int direction);

    static void drawConveyor(cairo_t* cr, double cx, double cy, const std::string& suffix);
    static void drawCrate(cairo_t* cr, double cx, double cy, int colour);
    static void drawGate(cairo_t* cr, double cx, double cy, int direction, int colour, bool back);
    static void drawTruck(cairo_t* cr, double cx, double cy, int direction);
    // The symbol of a colour (circle, triangle, square, diamond, plus, star),
    // white with a dark rim, centred on (cx, cy), size pixels across;
    // squash < 1 flattens it as if painted on a top face.
    static void drawSymbol(cairo_t* cr, int colour, double cx, double cy, double size,
                           double squash);
    // The path of a crate through a curve or switch "T turn" (a quarter
    // circle between the cell edges T + 1 and T + 2), as an arrow that comes
    // in over the edge it enters by (entryEdge: 0 +x, 1 -y, 2 -x, 3 +y) and
    // leaves over the other one, drawn just above the belt. Draws nothing
    // when entryEdge is not one of the curve's two edges.
    static void drawTurnPath(cairo_t* cr, double cx, double cy, int turn, int entryEdge,
                             const Rgb& colour);
    // Whether a belt suffix is one that drawConveyor knows.
    static bool knowsConveyor(const std::string& suffix);
};

#endif
