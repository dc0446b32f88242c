// SPDX-License-Identifier: MIT
#include "BoardPrint.h"

#include <set>

// Turns a grid into one short text for each occupied cell, such as "belt 2", and measures how far
// two such prints differ. The constructor fills the map and differenceFrom only reads it, walking
// the union of both boards' indexes. Cells are matched by index alone, so both grids need the same
// width.
BoardPrint::BoardPrint(const std::vector<std::unique_ptr<BoardObject>>& tiles) {
    for (size_t i = 0; i < tiles.size(); ++i) {
        const BoardObject* o = tiles[i].get();
        if (o == nullptr) {
            continue;
        }
        std::string what;
        switch (o->kind) {
        case KIND_CONVEYOR:
            what = o->switchable ? "switch" : "belt";
            break;
        case KIND_GATE:
            what = "gate";
            break;
        case KIND_TRUCK:
            what = "truck";
            break;
        default:
            what = "other";
            break;
        }
        // A truck is kept in its letter's cell, a gate facing 1 in the cell
        // below its letter, where a player sees it.
        cells[static_cast<int>(i)] = what + " " + std::to_string(o->direction);
    }
}

BoardPrint::~BoardPrint() {}

double BoardPrint::differenceFrom(const BoardPrint& other) const {
    std::set<int> either;
    for (const auto& c : cells) {
        either.insert(c.first);
    }
    for (const auto& c : other.cells) {
        either.insert(c.first);
    }
    if (either.empty()) {
        return 0.0;
    }
    int differ = 0;
    for (int index : either) {
        const auto a = cells.find(index);
        const auto b = other.cells.find(index);
        if (a == cells.end() || b == other.cells.end() || a->second != b->second) {
            ++differ;
        }
    }
    // The cast keeps this from being a whole-number division. With cells 3 and 4 on one board, 4
    // and 5 on the other and cell 4 alike, two of three differ: 0.67.
    return static_cast<double>(differ) / either.size();
}
