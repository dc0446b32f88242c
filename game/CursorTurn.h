// SPDX-License-Identifier: MIT
#ifndef GAME_CURSORTURN_H
#define GAME_CURSORTURN_H

#include "Vector2f.h"

// The board direction (unit length, in cells) in which the stick cursor looks
// for the next switch when the stick is pushed along `push` (screen
// directions, y down). The board is drawn turned an eighth of a turn, so
// the push is turned the same way; a zero push stays zero. The game walks
// its cursor by it; the level bot plans its stick taps by it.
tamo::Vector2f cursorTurn(const tamo::Vector2f& push);

#endif
