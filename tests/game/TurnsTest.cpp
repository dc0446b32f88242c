// SPDX-License-Identifier: MIT
#include "game/CursorTurn.h"
#include "game/SwitchTurn.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Turns, SwitchTurnsAQuarterOneWayPerState) {
    // Direction 0 runs +x, 1 +y, 2 -x, 3 -y: state true turns clockwise on
    // the grid, false the other way, and the two never agree.
    const struct {
        int direction;
        int whenTrue;
        int whenFalse;
    } cases[] = {{0, 1, 3}, {1, 2, 0}, {2, 3, 1}, {3, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(switchTurn(c.direction, true), c.whenTrue);
        EXPECT_EQ(switchTurn(c.direction, false), c.whenFalse);
    }
}

TEST(Turns, CursorTurnsEachPushOntoTheBoard) {
    // On screen the board's +x runs up-right and +y down-right, so a push
    // right looks along both axes and a push down-right along +y alone.
    const float h = std::sqrt(0.5f);
    const struct {
        float x, y;
        float gridX, gridY;
    } cases[] = {{1, 0, h, h},    {1, 1, 0, 1},    {0, 1, -h, h},  {-1, 1, -1, 0},
                 {-1, 0, -h, -h}, {-1, -1, 0, -1}, {0, -1, h, -h}, {1, -1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const tamo::Vector2f grid = cursorTurn(tamo::Vector2f(c.x, c.y));
        EXPECT_NEAR(grid.x, c.gridX, 1e-6f);
        EXPECT_NEAR(grid.y, c.gridY, 1e-6f);
    }
    const tamo::Vector2f rest = cursorTurn(tamo::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(rest.x, 0.0f);
    EXPECT_EQ(rest.y, 0.0f);
}

} // namespace
