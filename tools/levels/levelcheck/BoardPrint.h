// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELCHECK_BOARDPRINT_H
#define TOOLS_LEVELCHECK_BOARDPRINT_H

#include "game/BoardObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// What a board looks like to a player, cell by cell: which cells hold a
// belt, a switch, a gate or a truck and which way each one faces. Gate
// colours are left out, so a board whose gates were only repainted is the
// same board. Owns its copy of the cells; keeps nothing of the grid.
class BoardPrint {
public:
    // An empty grid gives a print without cells.
    explicit BoardPrint(const std::vector<std::unique_ptr<BoardObject>>& tiles);
    virtual ~BoardPrint();

    // The share of the cells occupied on either board whose contents differ
    // (one empty, or a different kind or direction): 0 for the same board,
    // 1 for boards with no cell alike; 0 when both are empty.
    double differenceFrom(const BoardPrint& other) const;
    int cellCount() const { return static_cast<int>(cells.size()); }

private:
    std::map<int, std::string> cells; // grid index -> kind and direction
};

#endif
