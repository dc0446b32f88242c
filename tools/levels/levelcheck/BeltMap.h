// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELCHECK_BELTMAP_H
#define TOOLS_LEVELCHECK_BELTMAP_H

#include "game/BoardObject.h"

#include <memory>
#include <vector>

// Where a crate can go on a board: which cell follows which, and how far
// every cell is from the nearest gate of each colour when every switch on
// the way is set the right way. Built once from a level's grid; points into
// that grid (borrowed) and must not outlive it. Distances are in cells.
class BeltMap {
public:
    static constexpr int UNREACHABLE = 1 << 29;

    // An empty grid gives a map without cells.
    BeltMap(const std::vector<std::unique_ptr<BoardObject>>& tiles, int width, int height);
    virtual ~BeltMap();

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    // The grid object of a cell, or null when empty or outside.
    const BoardObject* at(int column, int row) const;
    int indexOf(int column, int row) const { return row * width + column; }

    // The directions in which a crate that has reached this cell leaves it:
    // a belt or a truck's cell its own direction, a switch both of its
    // turns (the one of state true first), a gate none.
    std::vector<int> exitsOf(const BoardObject& cell) const;
    // The direction a switch sends crates with the given state, by the game's
    // own rule (switchTurn).
    static int turnOf(const BoardObject& sw, bool state);

    // Cells a crate reaches from the cell it arrives in, trying every switch
    // both ways, as grid indexes in visiting order (the start included).
    std::vector<int> reachableFrom(int column, int row) const;
    // Cells a crate from this cell needs to reach a gate of the colour (0 for
    // the gate itself), or UNREACHABLE.
    int distanceToColour(int column, int row, int colour) const;
    // Cells a crate on switch sw needs to reach a gate of the colour when
    // the switch is set false (cost[0]) or true (cost[1]): one for leaving
    // the switch, then the rest; UNREACHABLE where that turn leads nowhere.
    void costsThroughSwitch(const BoardObject& sw, int colour, int cost[2]) const;

private:
    int width;
    int height;
    const std::vector<std::unique_ptr<BoardObject>>& tiles;
    std::vector<std::vector<int>> distances; // [colour][cell index]
};

#endif
