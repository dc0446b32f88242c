// SPDX-License-Identifier: MIT
#ifndef GAME_SWITCHTURN_H
#define GAME_SWITCHTURN_H

// The direction a switch facing `direction` (0 to 3) sends its crates: a
// quarter turn one way in state true, the other way in state false. The
// game moves crates by it; the level tools predict their routes by it.
int switchTurn(int direction, bool state);

#endif
