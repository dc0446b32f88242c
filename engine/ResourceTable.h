// SPDX-License-Identifier: MIT
#ifndef TAMO_RESOURCETABLE_H
#define TAMO_RESOURCETABLE_H

#include <string>
#include <vector>

namespace tamo {

// One row of the media table: the short name the game asks for, the file
// under the working directory that holds it, and for pictures whether the
// file keeps its own format (alpha) instead of being colour keyed.
struct ResourceEntry {
    std::string name;
    std::string file;
    bool keepFormat;
};

// The crate and gate colours by colour index, as their pictures are named
// ("crate red", "gate 0 red"): the level letters, the board, the picture
// files and the tools all count colours in this order.
const int COLOUR_COUNT = 6;
extern const char* const COLOUR_NAMES[COLOUR_COUNT];

// The conveyor pictures by the suffix of their names ("conveyor 02 con 1"),
// in table order: the game picks among them, the media generator draws each
// and the level checker measures them. The two crossings ("02 cross", "13
// cross") are drawn but never picked in play.
const int CONVEYOR_COUNT = 16;
extern const char* const CONVEYOR_SUFFIXES[CONVEYOR_COUNT];

// The complete media set, in load order. Plain data with no SDL in it, so the
// media generator and the tests can walk the same list the game loads.
const std::vector<ResourceEntry>& imageTable();
const std::vector<ResourceEntry>& soundTable();
const std::vector<ResourceEntry>& musicTable();

// The 44 characters that have a glyph in every font size, in table order.
const std::string& glyphCharacters();
// The file token of a glyph character ("A", "7", "space", "quote", ...).
std::string glyphToken(char c);
// "small", "medium" or "large" for sizes 0, 1 and 2.
const char* glyphSizeName(int size);

} // namespace tamo

#endif
