// SPDX-License-Identifier: MIT
#ifndef GAME_LEVELREADER_H
#define GAME_LEVELREADER_H

#include "game/LevelDescription.h"

#include <cstddef>
#include <istream>
#include <string>

// The board string lists its cells this many to a row, whatever "width" says.
const int BOARD_COLUMNS = 18;
// Largest grid a level may ask for (18 × 64 cells); anything bigger is
// refused like a missing level.
const int MAX_BOARD_CELLS = BOARD_COLUMNS * 64;

// How much of a level file is read: far more than any level (under 1 KB,
// the board string at most 18 x 64 characters); a longer file counts as
// ended there, so a huge or sparse one costs no more than a level.
const size_t MAX_LEVEL_BYTES = 64 * 1024;

// Reads "key=value" lines, of a regular file up to MAX_LEVEL_BYTES: width, height, cratespeed,
// crateinterval, cratespeedincrement, cratespertruck, truckdelay, amountoftrucks and tiles (the
// board string, decoded when its line is read with the values read so far). Never fails and never
// reads or writes outside the grid. A file that cannot be opened, or is not a regular file (a FIFO,
// a device, a directory), gives the empty description, as a missing level does.
//
// What a faulty file does, decided here and nowhere else:
// - A value that does not begin with a number reads as 0; one too large for
//   an int reads as the nearest int limit.
// - width or height <= 0, or width × height above MAX_BOARD_CELLS, when the
//   tiles line is read: the grid is refused and stays empty, so the game ends
//   as after its last level.
// - A board character whose cell (p mod 18, p div 18) lies outside the grid
//   is ignored: a string longer than the grid, or columns beyond a width
//   below 18. A direction-1 gate letter whose gate would stand below the
//   last row is ignored too.
// - A later character that creates an object in an already filled cell
//   replaces (and frees) the earlier object.
// - A truck is placed whenever its letter's cell is inside the grid, even
//   when its dock or exit is not; such a truck never finds an exit and keeps
//   its load (the player can still quit).
// - crateinterval below 1: every truck uses an interval of 1.
// - A board with trucks but no gate has no colour to give: its trucks carry
//   empty loads (cratesLeft = cratesPerTruck = 0), so they only come and go
//   until the truck counter runs out and the level ends.
// - A second tiles line replaces the first grid, whose objects are freed,
//   and the colour list is rebuilt from the second grid alone.
// - Binary or empty files give whatever their lines say; nothing crashes.
LevelDescription readLevel(const std::string& path);
// The same, from an open stream (tests and tools), as far as the same bound.
LevelDescription readLevel(std::istream& in);

// A number value as the reader takes it: leading blanks skipped, read up to
// the first character that cannot continue it, 0 when none begins the value
// and the nearest int limit when it is too large.
int readLevelNumber(const std::string& value);

#endif
