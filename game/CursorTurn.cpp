// SPDX-License-Identifier: MIT
#include "game/CursorTurn.h"

#include <cmath>

tamo::Vector2f cursorTurn(const tamo::Vector2f& push) {
    // pi, as float(M_PI) is, which strict C++ does not define.
    const float pi = 3.14159265358979323846f;
    const float c = std::cos(pi / 4.0f);
    const float s = std::sin(pi / 4.0f);
    tamo::Vector2f grid(c * push.x - s * push.y, c * push.y + s * push.x);
    grid.normalize();
    return grid;
}
