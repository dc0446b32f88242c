// SPDX-License-Identifier: MIT
#ifndef TOOLS_SOAK_BOARDCLAIMS_H
#define TOOLS_SOAK_BOARDCLAIMS_H

#include <string>

class SceneGame;

// Checks the cell claims of the game scene's current board: every crate
// targets a grid cell whose occupant is that crate, every occupied cell is
// claimed by a crate on the board that targets it, no crate holds two cells,
// no two crates hold one, and nothing off the grid (gate backs, the belts
// under gates, trucks' bodies) holds a claim. Returns an empty string when
// all of that holds, else a one-line description of the first fault found.
// An empty board (no level loaded) passes.
std::string findClaimFault(const SceneGame& game);

#endif
