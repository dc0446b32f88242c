// SPDX-License-Identifier: MIT
#ifndef GAME_BOARDOBJECT_H
#define GAME_BOARDOBJECT_H

#include "Sprite.h"
#include "Vector2f.h"

#include <set>

// What a board object is; one record type serves every kind.
enum {
    KIND_CONVEYOR = 0,
    KIND_CRATE = 1,
    KIND_GATE = 2,
    KIND_GATE_BG = 3,
    KIND_INCINERATOR = 4, // reserved: nothing creates it
    KIND_TRUCK = 5,
};

// Grid step of a direction (0 to 3): 0 is column + 1, 1 row - 1, 2 column - 1,
// 3 row + 1. Any other value is taken modulo 4.
int directionStepX(int direction);
int directionStepY(int direction);

// One thing on the board: a conveyor or switch, a gate or its back layer, a
// truck or a crate. Every kind carries every field; each kind reads only its
// own. Positions are in cells (x = column, y = row), speeds in cells per game
// tick, counters in game ticks.
//
// `link` is never owning. For an object standing in a grid cell it is the
// crate heading into that cell (the occupant); for a crate it is the cell
// object it heads to (the target). The two are set and cleared together.
// The sprite's image is borrowed from the ResourceManager and may be null.
class BoardObject {
public:
    BoardObject();
    BoardObject(const BoardObject&) = delete;
    BoardObject& operator=(const BoardObject&) = delete;
    virtual ~BoardObject();

    int kind;
    tamo::Vector2f position; // cells; fixed for cells, moving for crates and trucks
    int direction;           // 0 to 3
    int colour;              // index into tamo::COLOUR_NAMES; 0 for kinds without one
    BoardObject* link;       // occupant or target, see above; not owned
    tamo::Sprite sprite;     // position set when the board is drawn

    // Conveyor.
    bool switchable; // the conveyor is a switch
    bool state;      // switch: true turns counter-clockwise, false clockwise

    // Truck.
    int crateInterval;  // ticks between two crates, at least 1
    int spawnCountdown; // ticks until the next crate may go out
    int delay;          // ticks still to wait off the board
    bool docked;
    bool soundPlayed; // the drive-in or drive-away sound of this trip is done
    tamo::Vector2f home;
    float speed; // signed; arriving adds it, leaving subtracts it
    int cratesLeft;
    int cratesPerTruck;
    int delayReset; // length of the wait off the board

    // Crate.
    int value;             // points earned at its own gate
    std::set<int> visited; // cell indexes of the switches already counted in value
};

#endif
