// SPDX-License-Identifier: MIT
#include "BoardClaims.h"

#include "game/BoardObject.h"
#include "game/SceneGame.h"

#include <map>
#include <set>
#include <sstream>

namespace {

// Cross-checks the two-way links between crates and grid cells on a game board and words the first
// contradiction as one line of text. findClaimFault first indexes the grid tiles and the object
// list, then follows the links from crates to cells, then back from cells to crates, and last
// looks at the objects that are neither. It returns at the first fault, and describe turns the
// object concerned into text. The board is only read.
std::string describe(const BoardObject* o) {
    std::ostringstream out;
    out << "kind " << o->kind << " at (" << o->position.x << ", " << o->position.y << ")";
    return out.str();
}

} // namespace

std::string findClaimFault(const SceneGame& game) {
    // These sets are ordered by address, so when several faults exist, which one is reported can
    // differ between runs.
    std::set<const BoardObject*> cells;
    for (const auto& tile : game.getTiles()) {
        if (tile) {
            cells.insert(tile.get());
        }
    }

    std::map<const BoardObject*, int> listed;
    std::set<const BoardObject*> crates;
    for (const BoardObject* o : game.getObjects()) {
        if (++listed[o] > 1) {
            return "object listed twice: " + describe(o);
        }
        if (o->kind == KIND_CRATE) {
            crates.insert(o);
        }
    }
    for (const BoardObject* cell : cells) {
        if (listed.find(cell) == listed.end()) {
            return "grid cell missing from the object list: " + describe(cell);
        }
    }

    std::set<const BoardObject*> targeted;
    for (const BoardObject* crate : crates) {
        const BoardObject* target = crate->link;
        if (target == nullptr) {
            return "crate without a target: " + describe(crate);
        }
        // Compared by address before target is followed, so a link to something outside the grid
        // is reported without being read.
        if (cells.find(target) == cells.end()) {
            return "crate targets something that is not a grid cell: " + describe(crate);
        }
        if (target->link != crate) {
            return "crate's target does not name it as occupant: " + describe(crate) + " -> " +
                   describe(target);
        }
        if (!targeted.insert(target).second) {
            return "two crates target one cell: " + describe(target);
        }
    }

    std::map<const BoardObject*, int> held;
    for (const BoardObject* cell : cells) {
        const BoardObject* occupant = cell->link;
        if (occupant == nullptr) {
            continue;
        }
        if (crates.find(occupant) == crates.end()) {
            return "cell occupied by something that is not a crate on the board: " + describe(cell);
        }
        // Catches what the pass over the crates cannot: if a crate and cell A name each other but
        // cell B still names that crate too, B is reported here.
        if (occupant->link != cell) {
            return "cell's occupant targets another cell: " + describe(cell);
        }
        if (++held[occupant] > 1) {
            return "crate occupies two cells: " + describe(occupant);
        }
    }

    for (const BoardObject* o : game.getObjects()) {
        if (o->kind != KIND_CRATE && cells.find(o) == cells.end() && o->link != nullptr) {
            return "object off the grid holds a claim: " + describe(o);
        }
    }
    return std::string();
}
