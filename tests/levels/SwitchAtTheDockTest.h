// SPDX-License-Identifier: MIT
#ifndef TESTS_LEVELS_SWITCHATTHEDOCKTEST_H
#define TESTS_LEVELS_SWITCHATTHEDOCKTEST_H

#include "ScratchLevelsTest.h"

#include <fstream>
#include <string>

// A scratch level whose truck's exit is itself the switch: a crate reaches it
// one cell after it comes out, so the time a player has is that one cell.
// True sends the crate up to blue, false down to red.
class SwitchAtTheDockTest : public ScratchLevelsTest {
protected:
    // Writes it as level 1, its crates at crateSpeed (cells a tick × 10^7)
    // with no speed-up.
    void writeSwitchAtTheDock(int crateSpeed) {
        std::string rows[14];
        for (std::string& r : rows) {
            r = std::string(18, '.');
        }
        rows[10][4] = 'V';
        rows[10][6] = 'F';
        rows[9][6] = 'C';
        rows[7][6] = 'K'; // the blue gate stands one row below its letter, at (6, 8)
        rows[11][6] = 'B';
        rows[11][7] = 'R';
        std::ofstream out(scratch + "/levels/1.lvl");
        out << "width=18\nheight=14\ncratespeed=" << crateSpeed
            << "\ncrateinterval=300\ncratespeedincrement=0\ncratespertruck=8\n"
               "amountoftrucks=1\ntiles=";
        for (const std::string& r : rows) {
            out << r;
        }
        out << "\n";
    }
};

#endif
