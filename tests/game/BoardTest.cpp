// SPDX-License-Identifier: MIT
#include "GameFixture.h"
#include "game/BoardGeometry.h"

#include <algorithm>

namespace {

// Keeps a level running: a truck load is promised but no truck exists.
const std::string ENDLESS = "amountoftrucks=1\n";

class Board : public GameFixture {
protected:
    // Runs on the game's own tick counter, not on a number of updates. A tick already reached
    // returns at once without stepping, so tables of ticks fed to this must be in ascending order.
    void tickUntil(int gameTick) {
        while (game().getTick() < gameTick) {
            driver.tick();
        }
    }
};

// The cases fit sx = -200 + 20 * (x + y) and sy = 120 - 10 * x + 10 * y: (2.5, 1) gives -200 + 70
// = -130 and 120 - 25 + 10 = 105. A step in x goes right and up the screen, a step in y right and
// down.
TEST(BoardProjection, MapsGridToScreen) {
    const SceneGame& g =
        *static_cast<SceneGame*>(tamo::Application::getInstance()->findScene("game"));
    const struct {
        float x, y, sx, sy;
    } cases[] = {
        {0, 0, -200, 120}, {1, 0, -180, 110}, {0, 1, -180, 130},    {9, 9, 160, 120},
        {10, 0, 0, 20},    {18, 0, 160, -60}, {2.5f, 1, -130, 105},
    };
    for (const auto& c : cases) {
        const tamo::Vector2f p = g.toScreen(tamo::Vector2f(c.x, c.y));
        EXPECT_FLOAT_EQ(p.x, c.sx) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.sy) << c.x << "," << c.y;
        // The drawings' precision: the media generator places its boards so.
        EXPECT_DOUBLE_EQ(BoardGeometry::screenX<double>(c.x, c.y), c.sx) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(BoardGeometry::screenY<double>(c.x, c.y), c.sy) << c.x << "," << c.y;
    }
}

TEST_F(Board, OneTickSortsByDepthAndGateLayersKeepTheirOrder) {
    writeLevel(2, {"", "..BBBBJ", "..C", "..C", "..FBBR"}, ENDLESS);
    SceneGame& g = play(2);
    // Reads the keys in the order of the game's own object list, so a sorted result means that the
    // list itself is sorted.
    auto keys = [&] {
        std::vector<float> k;
        for (const BoardObject* o : g.getObjects()) {
            k.push_back(SceneGame::depthKey(*o));
        }
        return k;
    };
    // If the list were in order from the start, the check after the tick would pass even when the
    // tick sorted nothing.
    std::vector<float> before = keys();
    ASSERT_FALSE(std::is_sorted(before.begin(), before.end())) << "fixture must start unsorted";
    driver.tick();
    std::vector<float> after = keys();
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));

    // At each gate: back, then the belt under it, then the gate itself.
    std::vector<int> kindsAt;
    for (const BoardObject* o : g.getObjects()) {
        if (o->position.x == 6.0f && o->position.y == 1.0f) {
            kindsAt.push_back(o->kind);
        }
    }
    // The three objects share one cell, so their order in the list is all this looks at. The J of
    // row 1 stands at column 6, hence the position (6, 1) above.
    EXPECT_EQ(kindsAt, (std::vector<int>{KIND_GATE_BG, KIND_CONVEYOR, KIND_GATE}));
}

// Rows are y and the characters in them x, both from 0. An empty expected name means that the
// neighbours call for no other picture. For a switch, state false turns the picture one direction
// on, wrapping after 3: facing 2 shows 3, facing 3 shows 0.
TEST_F(Board, ConveyorPictureFollowsItsNeighbours) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int column, row;
        bool state;
        const char* expected;
    } cases[] = {
        {"neighbour on the left only", {".B", ".B"}, 1, 1, true, "conveyor 3 turn"},
        {"neighbour on the right only", {"", ".B", ".B"}, 1, 1, true, "conveyor 2 turn"},
        {"behind and left", {".B", "BB"}, 1, 1, true, "conveyor 02 con 1"},
        {"behind and right", {"", "BB", ".B"}, 1, 1, true, "conveyor 02 con 3"},
        {"straight run keeps its picture", {"", "BBB"}, 1, 1, true, ""},
        {"facing 1, four neighbours", {".B", "BCB", ".B"}, 1, 1, true, "conveyor 13 con 2"},
        {"facing 1, ahead and right", {"", ".CB", ".B"}, 1, 1, true, "conveyor 13 con 0"},
        {"grid edge counts as empty", {"B"}, 0, 0, true, ""},
        {"switch facing 2, state true", {"", ".H"}, 1, 1, true, "conveyor 2 turn high"},
        {"switch facing 2, state false", {"", ".H"}, 1, 1, false, "conveyor 3 turn high"},
        {"switch facing 3, state false", {"", ".I"}, 1, 1, false, "conveyor 0 turn high"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Not level 1, where the "high" part of a switch's picture comes and goes with the tick,
        // as the blink test below shows.
        writeLevel(2, c.rows, ENDLESS);
        SceneGame& g = play(2);
        BoardObject* conveyor = g.tileAt(c.column, c.row);
        ASSERT_NE(conveyor, nullptr);
        conveyor->state = c.state;
        EXPECT_EQ(g.conveyorImageName(*conveyor), c.expected);
    }
}

TEST_F(Board, SwitchesBlinkInTheFirstLevelAndUnderTheCursor) {
    writeLevel(1, {"", ".F", "", "", "....F"}, ENDLESS);
    SceneGame& g = play(1);
    BoardObject* plain = g.tileAt(4, 4);
    // The samples fit a period of 40 ticks, high for the first 20: 45 % 40 = 5 is high, 479 % 40 =
    // 39 is not. The blinking ends after tick 500: 501 % 40 = 21 would be low, yet the switch is
    // high from then on.
    const struct {
        int tick;
        bool high;
    } level1[] = {{1, true},    {19, true},   {20, false}, {30, false}, {45, true},
                  {479, false}, {500, false}, {501, true}, {600, true}};
    for (const auto& c : level1) {
        tickUntil(c.tick);
        EXPECT_EQ(g.conveyorImageName(*plain), c.high ? "conveyor 0 turn high" : "conveyor 0 turn")
            << "tick " << c.tick;
    }

    writeLevel(3, {"", ".F", "", "", "....F"}, ENDLESS);
    play(3);
    driver.hold(tamo::INPUT_RIGHT);
    while (g.getSelectedSwitch() == nullptr) {
        driver.tick();
    }
    driver.release();
    BoardObject* selected = g.getSelectedSwitch();
    // Either switch may be the one the cursor takes first; the other serves as the unselected one
    // to compare with.
    BoardObject* other = selected == g.tileAt(1, 1) ? g.tileAt(4, 4) : g.tileAt(1, 1);
    // Under the cursor the samples fit a period of 20 ticks, high for the first 10: 25 % 20 = 5 is
    // high, 30 % 20 = 10 is not. The unselected switch stays high throughout, since this is not
    // level 1.
    const struct {
        int tick;
        bool high;
    } cursor[] = {{15, false}, {19, false}, {20, true}, {25, true}, {30, false}};
    for (const auto& c : cursor) {
        tickUntil(c.tick);
        EXPECT_EQ(g.conveyorImageName(*selected),
                  c.high ? "conveyor 0 turn high" : "conveyor 0 turn")
            << "tick " << c.tick;
        EXPECT_EQ(g.conveyorImageName(*other), "conveyor 0 turn high") << "tick " << c.tick;
    }
}

TEST_F(Board, TouchPicksTheNearestSwitchWithin30Pixels) {
    writeLevel(2, {"", ".FF", "", "", "", "", "", "", "", ".........F"}, ENDLESS);
    SceneGame& g = play(2);
    // This switch is some 300 pixels from the other two, so they can't affect the range checks.
    // The limit itself is outside: 29.9 pixels finds the switch, exactly 30 does not.
    BoardObject* centre = g.tileAt(9, 9);
    const tamo::Vector2f c = g.toScreen(centre->position);
    EXPECT_EQ(g.findSwitchNear(c + tamo::Vector2f(29, 0)), centre);
    EXPECT_EQ(g.findSwitchNear(c + tamo::Vector2f(0, -29.9f)), centre);
    EXPECT_EQ(g.findSwitchNear(c + tamo::Vector2f(31, 0)), nullptr);
    EXPECT_EQ(g.findSwitchNear(c + tamo::Vector2f(30, 0)), nullptr);

    // Halfway between two neighbours: the first in grid order wins.
    const tamo::Vector2f a = g.toScreen(g.tileAt(1, 1)->position);
    // The neighbours are 20 pixels apart across and 10 down, about 22.4 in all, so both are in
    // range of a point between them. At 0.45 of the way from b to a, b is about 10.1 pixels off
    // and a 12.3, so b wins although it comes later in the grid.
    const tamo::Vector2f b = g.toScreen(g.tileAt(2, 1)->position);
    EXPECT_EQ(g.findSwitchNear((a + b) / 2.0f), g.tileAt(1, 1));
    EXPECT_EQ(g.findSwitchNear(b + (a - b) * 0.45f), g.tileAt(2, 1));
}

TEST_F(Board, CursorPicksTheNearestSwitchInsideTheCone) {
    // A (5,5), B (7,5), C (6,7), D (5,8); grid order A, B, C, D.
    writeLevel(2, {"", "", "", "", "", ".....F.F", "", "......F", ".....F"}, ENDLESS);
    SceneGame& g = play(2);
    BoardObject* A = g.tileAt(5, 5);
    BoardObject* B = g.tileAt(7, 5);
    BoardObject* C = g.tileAt(6, 7);
    BoardObject* D = g.tileAt(5, 8);
    // Directions are in grid units, and neither distance nor angle decides alone. From A along (0,
    // 1), C is nearer (2.24 against 3) but D is dead ahead and wins. From B along the diagonal, A
    // is nearest and D most in line (cosine 0.98 against 0.95 for C), yet C wins. The two cases
    // near 45 degrees put the cone's edge between cosines 0.698 and 0.701; their directions point
    // away from C and D, so only B can be found.
    const struct {
        const char* what;
        BoardObject* from;
        tamo::Vector2f direction;
        BoardObject* expected;
    } cases[] = {
        {"nothing selected takes the first", nullptr, tamo::Vector2f(-1, 0), A},
        {"straight ahead", A, tamo::Vector2f(1, 0), B},
        {"on the line beats nearer but off it", A, tamo::Vector2f(0, 1), D},
        {"nothing in the cone stays", A, tamo::Vector2f(-1, 0), A},
        {"cos 0.707 is inside", B, tamo::Vector2f(-0.7071068f, 0.7071068f), C},
        {"45.5 degrees off is inside", A, tamo::Vector2f(0.7009093f, -0.7132504f), B},
        {"45.7 degrees off is outside", A, tamo::Vector2f(0.6984303f, -0.7156777f), A},
        {"back up from D", D, tamo::Vector2f(0, -1), A},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g.findSwitchInDirection(c.from, c.direction), c.expected) << c.what;
    }
}

TEST_F(Board, CursorStepsSixUpdatesAfterThePushAndRepeatsEvery21) {
    writeLevel(2, {"", "", "", "", "", ".....F", "......F", ".......F"}, ENDLESS);
    SceneGame& g = play(2);
    // By the projection, a grid step of (+1, +1) moves 40 pixels right and none down, so the
    // diagonal of switches lies straight ahead of the cursor.
    driver.hold(tamo::INPUT_RIGHT); // screen right is grid (+1, +1)
    std::vector<std::pair<int, BoardObject*>> steps;
    BoardObject* last = nullptr;
    for (int update = 1; update <= 60; ++update) {
        driver.tick();
        // Only changes of selection are noted, with the update they came in.
        if (g.getSelectedSwitch() != last) {
            last = g.getSelectedSwitch();
            steps.emplace_back(update, last);
        }
    }
    // The first step takes the first switch in the grid, as nothing is selected yet; the next two
    // follow at 8 + 21 = 29 and 29 + 21 = 50. One more would fall at 71, past the 60 updates run
    // here.
    const std::vector<std::pair<int, BoardObject*>> expected = {
        {8, g.tileAt(5, 5)}, {29, g.tileAt(6, 6)}, {50, g.tileAt(7, 7)}};
    EXPECT_EQ(steps, expected);
}

TEST_F(Board, CursorWithoutSwitchesSelectsNothing) {
    writeLevel(2, {"", ".BBB"}, ENDLESS);
    SceneGame& g = play(2);
    driver.hold(tamo::INPUT_UP);
    // Forty ticks are enough for the first step and one repeat, going by the timing in the test
    // above, so both meet a board without switches.
    driver.tick(40);
    EXPECT_EQ(g.getSelectedSwitch(), nullptr);
}

} // namespace
