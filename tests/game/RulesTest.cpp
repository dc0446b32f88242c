// SPDX-License-Identifier: MIT
#include "GameFixture.h"

#include "Image.h"

#include <cmath>

namespace {

// Checks the rules for crates, trucks, deliveries and effects on small boards, mostly one scene
// call at a time. Each test writes a level as rows of characters plus option lines, starts it with
// play, and then steps the scene directly, so that checks fit between single moves; one test runs
// whole updates instead. The state they share is the link between a cell and the crate that has
// claimed it: each points at the other, and a cell whose link is set is closed to other crates.
// Tiles are addressed by column, then row, and the option text below is appended last.
const std::string ENDLESS = "amountoftrucks=1\n";

class Rules : public GameFixture {
protected:
    // Puts a crate out of the truck in the given cell into its exit cell.
    BoardObject* spawnFrom(int column, int row) {
        BoardObject* truck = tile(column, row);
        // The exit lies one step from home, not from the cell where the level text has the truck's
        // letter. That cell must hold a tile, because it is dereferenced below.
        const int ex = static_cast<int>(truck->home.x) + directionStepX(truck->direction);
        const int ey = static_cast<int>(truck->home.y) + directionStepY(truck->direction);
        game().spawnCrate(*truck, *tile(ex, ey));
        BoardObject* crate = lastCrate();
        // Not a fatal assertion, since those need a function returning void. Callers that go on to
        // use the crate check it again.
        EXPECT_NE(crate, nullptr);
        return crate;
    }
};

TEST_F(Rules, SlowCrateCarriesTheRestOfATickIntoTheNextCell) {
    // Truck V at (0,1): home (1,1), exit (2,1).
    writeLevel(2, {"", "V.BBBBB", "", "......J"}, "cratespeed=200000\n" + ENDLESS);
    SceneGame& g = play(2);
    BoardObject* crate = spawnFrom(0, 1);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->link, tile(2, 1));
    EXPECT_EQ(tile(2, 1)->link, crate);
    // At this speed a move covers 0.02 cells, so 25 moves take the crate from its home at x = 1.0
    // to 1.5. Its link already names the cell it is heading for.
    for (int i = 0; i < 25; ++i) {
        ASSERT_FALSE(g.moveCrate(*crate));
    }
    EXPECT_NEAR(crate->position.x, 1.5f, 1e-4);
    for (int i = 0; i < 35; ++i) {
        ASSERT_FALSE(g.moveCrate(*crate));
    }
    // 60 moves make 1.2 cells. On passing x = 2 the crate claimed (3,1) and gave up (2,1). The
    // tolerance is wider than above because rounding adds up over more steps.
    EXPECT_NEAR(crate->position.x, 2.2f, 1e-3);
    EXPECT_EQ(crate->link, tile(3, 1));
    EXPECT_EQ(tile(3, 1)->link, crate);
    EXPECT_EQ(tile(2, 1)->link, nullptr);
}

TEST_F(Rules, FastCrateCrossesACellInOneTickAndRunsOffTheEnd) {
    // 75 times the speed of the test before, so each move covers 75 × 0.02 = 1.5 cells.
    writeLevel(2, {"", "V.BBBBB", "", "......J"}, "cratespeed=15000000\n" + ENDLESS);
    SceneGame& g = play(2);
    BoardObject* crate = spawnFrom(0, 1);
    // False means that the crate is still on the board, true that it has left.
    ASSERT_FALSE(g.moveCrate(*crate));
    EXPECT_FLOAT_EQ(crate->position.x, 2.5f);
    EXPECT_EQ(crate->link, tile(3, 1));
    EXPECT_EQ(tile(2, 1)->link, nullptr);
    ASSERT_FALSE(g.moveCrate(*crate)); // 4.0
    ASSERT_FALSE(g.moveCrate(*crate)); // 5.5
    EXPECT_EQ(crate->link, tile(6, 1));
    EXPECT_TRUE(g.moveCrate(*crate)); // reaches (6,1); (7,1) is empty
    // The claim has to go with the crate, or the cell would stay closed to those behind.
    EXPECT_EQ(tile(6, 1)->link, nullptr);
    // Running off a belt is neither a delivery nor a lost life.
    EXPECT_EQ(g.getScore(), 0);
    EXPECT_EQ(g.getLivesLost(), 0);
}

TEST_F(Rules, TwoCratesForOneCellTheFirstMovedClaimsItTheOtherWaits) {
    // V at (0,1) feeds (2,1) -> (3,1); W at (3,3) feeds (3,2) -> (3,1).
    writeLevel(2, {"", "V.BBBB.J", "...C", "...W"}, "cratespeed=200000\n" + ENDLESS);
    SceneGame& g = play(2);
    BoardObject* first = spawnFrom(0, 1);
    BoardObject* second = spawnFrom(3, 3);
    ASSERT_NE(first, second);
    int waited = 0;
    for (int t = 0; t < 160; ++t) {
        // The order of these two calls decides the contest: both crates come up to (3,1) after
        // about 50 moves, and the one moved first claims it.
        ASSERT_FALSE(g.moveCrate(*first));
        ASSERT_FALSE(g.moveCrate(*second));
        for (int x = 2; x <= 5; ++x) {
            // A claim always points back at its crate.
            if (BoardObject* occupant = tile(x, 1)->link) {
                ASSERT_EQ(occupant->link, tile(x, 1));
            }
        }
        // The exact comparison works because a blocked crate stands right on its cell.
        if (second->link == tile(3, 2) && second->position.y == 2.0f) {
            ++waited;
        }
    }
    // The second crate sat on (3,2) until the first headed on out of (3,1).
    EXPECT_GE(waited, 45);
    EXPECT_LE(waited, 55);
    ASSERT_NE(second->link, nullptr);
    EXPECT_FLOAT_EQ(second->link->position.y, 1.0f) << "it moves on once the cell is free";
}

TEST_F(Rules, WaitingCrateLeavesTheOtherWayWhenItsSwitchIsToggled) {
    // Switch at (3,1) facing 0: state true sends up to (3,0), false down to (3,2).
    writeLevel(2, {"...C", "V.BF......J", "...E"}, "cratespeed=200000\n" + ENDLESS);
    SceneGame& g = play(2);
    BoardObject blocker;
    // Any link closes a cell, so a bare object that is in no crate list is enough to block it.
    tile(3, 0)->link = &blocker;
    BoardObject* crate = spawnFrom(0, 1);
    ASSERT_NE(crate, nullptr);
    // 100 moves bring the crate from x = 1 to the switch at x = 3. It spends the rest waiting
    // there.
    for (int t = 0; t < 150; ++t) {
        ASSERT_FALSE(g.moveCrate(*crate));
    }
    EXPECT_EQ(crate->link, tile(3, 1));
    EXPECT_FLOAT_EQ(crate->position.x, 3.0f);
    // The switch counted once, although the crate tried to leave it on many moves.
    EXPECT_EQ(crate->value, 25);
    // A waiting crate reads the switch again on each move, so the next one claims the lower cell
    // and frees the switch.
    tile(3, 1)->state = false;
    ASSERT_FALSE(g.moveCrate(*crate));
    EXPECT_EQ(crate->link, tile(3, 2));
    EXPECT_EQ(tile(3, 1)->link, nullptr);
    // The blocker is a local object, so the cell must let go of it before it is destroyed.
    tile(3, 0)->link = nullptr;
}

TEST_F(Rules, EachSwitchCountsOncePerCrate) {
    // A ring of four switches, all set clockwise, entered from a truck below.
    writeLevel(2, {"", ".GF", ".HI", ".W....J"}, "cratespeed=15000000\n" + ENDLESS);
    SceneGame& g = play(2);
    for (BoardObject* s : g.getSwitches()) {
        s->state = false;
    }
    BoardObject* crate = spawnFrom(1, 3);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->direction, 1);
    // The image may be null when the pictures are not there, so the origin is checked only when
    // there is one.
    if (crate->sprite.getImage() != nullptr) {
        EXPECT_FLOAT_EQ(crate->sprite.getOrigin().x, crate->sprite.getImage()->getWidth() - 20.0f);
    }
    std::vector<int> values;
    // 12 moves of 1.5 make 18 cells: one to the first switch, then four rounds and one cell more.
    // The value still stops at 4 × 25 = 100.
    for (int t = 0; t < 12; ++t) {
        ASSERT_FALSE(g.moveCrate(*crate));
        values.push_back(crate->value);
    }
    EXPECT_EQ(crate->value, 100);
    EXPECT_EQ(crate->visited.size(), 4u);
    EXPECT_EQ(values[0], 25) << "one switch claimed in the first tick";
    // Two moves cover 3 cells, which reach the first three switches: 3 × 25 = 75.
    EXPECT_EQ(values[1], 75) << "three different switches by the second";
}

TEST_F(Rules, TruckWaitsForABlockedExitAndPutsOutWhenItClears) {
    writeLevel(2, {"", "V.BBBBJ"}, "crateinterval=30\ncratespertruck=2\n" + ENDLESS);
    SceneGame& g = play(2);
    BoardObject* truck = tile(0, 1);
    // Docks the truck by hand, which skips the drive in.
    truck->docked = true;
    truck->position = truck->home;
    truck->spawnCountdown = 2;
    BoardObject blocker;
    tile(2, 1)->link = &blocker;
    g.updateTruck(*truck);
    g.updateTruck(*truck);
    EXPECT_EQ(truck->spawnCountdown, 0);
    g.updateTruck(*truck);
    g.updateTruck(*truck);
    // The countdown runs on below zero while the exit is blocked, and the load stays whole.
    EXPECT_EQ(truck->spawnCountdown, -2);
    EXPECT_EQ(truck->cratesLeft, 2);
    EXPECT_EQ(crateCount(), 0);
    tile(2, 1)->link = nullptr;
    // With the countdown already run out, the crate comes out on the first update after the exit
    // clears.
    g.updateTruck(*truck);
    EXPECT_EQ(crateCount(), 1);
    EXPECT_EQ(truck->cratesLeft, 1);
    // The interval of 30 is set and counted down once in the same update.
    EXPECT_EQ(truck->spawnCountdown, 29);
    EXPECT_EQ(g.getSoundPlays("crate"), 1);
}

TEST_F(Rules, OneTruckWithThreeLoadsOnTheCounterBringsThree) {
    // Every crate runs off the single belt piece at once.
    writeLevel(2, {"", "V.B....J"},
               "cratespeed=15000000\ncrateinterval=10\ncratespertruck=2\namountoftrucks=3\n");
    SceneGame& g = play(2);
    BoardObject* truck = tile(0, 1);
    int updates = 0;
    std::vector<int> counterAtArrival;
    bool wasDocked = false;
    while (!g.isEnding() && updates < 20000) {
        driver.tick();
        ++updates;
        // Catches only the change to docked, so the counter is noted once per arrival.
        if (truck->docked && !wasDocked) {
            counterAtArrival.push_back(g.getTruckCount());
        }
        wasDocked = truck->docked;
    }
    ASSERT_TRUE(g.isEnding());
    EXPECT_TRUE(g.isWon());
    EXPECT_EQ(g.getSoundPlays("crate"), 6);
    // The counter includes the load on the board and drops at the reload, not on arrival.
    EXPECT_EQ(counterAtArrival, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(g.getTruckCount(), 0);
    EXPECT_EQ(g.getSoundPlays("back"), 3);
    // The load of the reload that emptied the counter is never brought in.
    EXPECT_FALSE(truck->docked);
    // The reload fills the truck before the level ends, so this load of 2 comes on top of the 6
    // crates put out.
    EXPECT_EQ(truck->cratesLeft, 2);
    const tamo::Vector2f parked = truck->position;
    driver.tick(10); // an ended level no longer runs game ticks
    EXPECT_FLOAT_EQ(truck->position.x, parked.x);
    EXPECT_FLOAT_EQ(truck->position.y, parked.y);
}

TEST_F(Rules, TruckCasesInOrder) {
    writeLevel(2, {"", "V.BBBBJ"}, "crateinterval=30\ncratespertruck=2\namountoftrucks=2\n");
    SceneGame& g = play(2);
    BoardObject* t = tile(0, 1);

    t->spawnCountdown = 5; // arriving: moves +x, plays "back" once
    const float x0 = t->position.x;
    g.updateTruck(*t);
    g.updateTruck(*t);
    // Two updates of 0.02 each. The sound belongs to the start of the drive, not to each step.
    EXPECT_FLOAT_EQ(t->position.x, x0 + 0.04f);
    EXPECT_EQ(g.getSoundPlays("back"), 1);

    t->position = tamo::Vector2f(t->home.x - 0.01f, t->home.y); // docks exactly on home
    // The gap of 0.01 is less than a step of 0.02, so the truck has to stop on home rather than
    // pass it.
    g.updateTruck(*t);
    EXPECT_TRUE(t->docked);
    EXPECT_FLOAT_EQ(t->position.x, t->home.x);

    g.updateTruck(*t); // docked with a countdown: only counts down
    // Down from 5 to 4: the updates spent arriving and docking did not count.
    EXPECT_EQ(t->spawnCountdown, 4);

    t->cratesLeft = 0; // empty: leaves along -x with "drive", stops 7 cells off
    g.updateTruck(*t);
    EXPECT_FLOAT_EQ(t->position.x, t->home.x - 0.02f);
    EXPECT_EQ(g.getSoundPlays("drive"), 1);
    t->position.x = t->home.x - 6.99f;
    // A full step would end at 7.01 cells, so the position is held at 7 and the wait begins.
    g.updateTruck(*t);
    EXPECT_EQ(t->delay, 500);
    EXPECT_FLOAT_EQ(t->position.x, t->home.x - 7.0f);

    t->delay = 2; // waiting, then a reload takes one from the counter
    g.updateTruck(*t);
    EXPECT_EQ(t->delay, 1);
    // The update that brings the wait to 0 also reloads: the counter goes from 2 to 1.
    g.updateTruck(*t);
    EXPECT_EQ(t->delay, 0);
    EXPECT_EQ(g.getTruckCount(), 1);
    EXPECT_EQ(t->cratesLeft, 2);
    EXPECT_FALSE(t->docked);
}

TEST_F(Rules, DeliveriesScoreOrCostALife) {
    writeLevel(2, {"", "..J.L"}, ENDLESS);
    SceneGame& g = play(2, 100);
    const size_t shadows = g.getEffects().size();
    // The level starts with five effects, the life shadows, so later counts are taken relative to
    // them.
    ASSERT_EQ(shadows, 5u);
    BoardObject* blueGate = tile(2, 1);

    // Built by hand and in no crate list, since deliverCrate needs only its fields and the gate.
    BoardObject crate;
    crate.kind = KIND_CRATE;
    crate.position = blueGate->position;
    crate.colour = 0;
    crate.value = 50;
    g.deliverCrate(crate, *blueGate);
    EXPECT_EQ(g.getScore(), 150);
    // The star counts in these tests fit four plus three per 25 points: 4 + 6 = 10 for a value of
    // 50.
    EXPECT_EQ(g.getEffects().size(), shadows + 10);
    EXPECT_EQ(g.getSoundPlays("point"), 1);
    crate.value = 0;
    g.deliverCrate(crate, *blueGate);
    EXPECT_EQ(g.getScore(), 150);
    EXPECT_EQ(g.getEffects().size(), shadows + 14) << "a crate worth 0 still gets four stars";

    // Colour 1 does not match this gate, so each delivery from here on costs a life.
    crate.colour = 1;
    const tamo::Vector2f at = g.toScreen(blueGate->position);
    for (int i = 1; i <= 5; ++i) {
        g.deliverCrate(crate, *blueGate);
        EXPECT_EQ(g.getLivesLost(), i);
        // Taken afresh in each round, because each wrong delivery appends its own marker.
        const Effect& marker = g.getEffects().back();
        EXPECT_FALSE(marker.isStar);
        // Markers fill the row from left to right: 220 for the first life, 292 for the fifth.
        EXPECT_FLOAT_EQ(marker.target.x, 202.0f + 18.0f * i);
        EXPECT_FLOAT_EQ(marker.target.y, 228.0f);
        EXPECT_FLOAT_EQ(marker.position.x, at.x);
        EXPECT_FLOAT_EQ(marker.position.y, at.y - 5.0f);
        EXPECT_EQ(marker.delay, 100);
    }
    EXPECT_EQ(g.getSoundPlays("life"), 5);
    EXPECT_EQ(g.getScore(), 150);
}

TEST_F(Rules, StarsReachTheScoreMarkersSettleShadowsStay) {
    writeLevel(2, {"", "..J"}, ENDLESS);
    SceneGame& g = play(2);
    BoardObject crate;
    crate.kind = KIND_CRATE;
    crate.position = tile(2, 1)->position;
    crate.value = 75;
    g.deliverCrate(crate, *tile(2, 1)); // 13 stars
    crate.colour = 3;
    g.deliverCrate(crate, *tile(2, 1)); // one marker
    std::vector<Effect> shadows(g.getEffects().begin(), std::next(g.getEffects().begin(), 5));
    // Enough updates for the delays and flights to run out.
    for (int i = 0; i < 3000; ++i) {
        g.updateEffects();
    }
    // Five shadows and one marker are left of 5 + 13 + 1 effects.
    ASSERT_EQ(g.getEffects().size(), 6u) << "every star arrived and went";
    auto it = g.getEffects().begin();
    for (int i = 0; i < 5; ++i, ++it) {
        EXPECT_FLOAT_EQ(it->position.x, 220.0f + 18.0f * i);
        EXPECT_FLOAT_EQ(it->position.y, 240.0f);
    }
    // The marker follows the shadows in the list and settles 12 pixels above the first one.
    EXPECT_FLOAT_EQ(it->position.x, 220.0f);
    EXPECT_FLOAT_EQ(it->position.y, 228.0f);
}

} // namespace
