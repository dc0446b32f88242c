// SPDX-License-Identifier: MIT
#include "game/CursorTurn.h"

#include <cmath>

// Turns the push by 45 degrees: (1, 0) becomes about (0.71, 0.71), one column and row alike.
tamo::Vector2f cursorTurn(const tamo::Vector2f& push) {
    const float c = std::cos(static_cast<float>(M_PI) / 4.0f);
    const float s = std::sin(static_cast<float>(M_PI) / 4.0f);
    tamo::Vector2f grid(c * push.x - s * push.y, c * push.y + s * push.x);
    grid.normalize();
    return grid;
}
