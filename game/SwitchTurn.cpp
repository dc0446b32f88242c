// SPDX-License-Identifier: MIT
#include "game/SwitchTurn.h"

// Stepping back adds 3, so direction 0 gives 3, not -1.
int switchTurn(int direction, bool state) {
    return state ? (direction + 1) % 4 : (direction + 3) % 4;
}
