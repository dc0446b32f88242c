// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELCHECK_LEVELCHECKER_H
#define TOOLS_LEVELCHECK_LEVELCHECKER_H

#include "PictureSizes.h"

#include <string>
#include <vector>

// Finds what makes a level file unfit to ship: letters outside its grid, a
// board that leaves the 320 × 240 screen or lies under the score, the life
// places or the pause and quit buttons, trucks that appear on screen or put
// their crates nowhere, gates, colours and switches no crate can reach,
// switches half hidden under a truck or a gate, belts that lose crates where
// no switch could save them, and crates that circle for ever when nobody
// touches a switch.
//
// Every message names the file, the cell and the reason:
// "levels/7.lvl: cell (4, 9) 'C': the belt leads off the board at (4, 10)".
// Picture boxes come from the measured sizes (borrowed; they must outlive the
// checker); a picture that was not measured is itself reported.
class LevelChecker {
public:
    explicit LevelChecker(const PictureSizes& pictures);
    virtual ~LevelChecker();

    // Every fault of the file, in board order; empty when the level is sound.
    // A file that cannot be read gives one message saying so.
    std::vector<std::string> check(const std::string& path) const;
    // The same for level text already read; `name` is used in the messages.
    std::vector<std::string> checkText(const std::string& name, const std::string& text) const;

private:
    const PictureSizes& pictures; // borrowed
};

#endif
