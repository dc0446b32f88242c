// SPDX-License-Identifier: MIT
#include "CrateRoutes.h"
#include "Application.h"
#include "BeltMap.h"
#include "LevelRun.h"
#include "SwitchAtTheDockTest.h"
#include "game/SceneGame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CrateRoutesFixture : public SwitchAtTheDockTest {
protected:
    void TearDown() override {
        LevelRun::drainMessages();
        SwitchAtTheDockTest::TearDown();
    }

    // Runs the level until its first crate is out; null if none comes.
    static const BoardObject* firstCrate(SceneGame& game) {
        for (int i = 0; i < 5000 && !game.isEnding(); ++i) {
            for (const BoardObject* o : game.getObjects()) {
                if (o->kind == KIND_CRATE && o->link != nullptr) {
                    return o;
                }
            }
            tamo::Application::getInstance()->runTick();
        }
        return nullptr;
    }
};

// The crate comes out onto the switch at the dock: its one arrival is there,
// wants the way to its own colour, cannot come back from the other way, and
// reaches the switch when the estimate says.
TEST_F(CrateRoutesFixture, ACrateWantsTheWayToItsColourAndArrivesWhenEstimated) {
    writeSwitchAtTheDock(150000);
    LevelRun::openWindow();
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        SceneGame& game = LevelRun::start(1, seed);
        ASSERT_FALSE(game.getTiles().empty());
        const BeltMap map(game.getTiles(), game.getWidth(), game.getHeight());
        const BoardObject* crate = firstCrate(game);
        ASSERT_NE(crate, nullptr);
        BoardObject* sw = crate->link;
        ASSERT_EQ(sw, map.at(6, 10));
        ASSERT_TRUE(sw->switchable);

        CrateRoutes routes;
        routes.look(game);
        const CrateRoutes::Queues queues = routes.arrivals(game, map, 0.0f, 33);
        ASSERT_EQ(queues.size(), 1u);
        ASSERT_EQ(queues.count(sw), 1u);
        const CrateRoutes::Arrival& a = queues.at(sw).front();
        EXPECT_EQ(a.crate, crate);
        // True leads up to the blue gate, false down to the red one.
        ASSERT_TRUE(crate->colour == 0 || crate->colour == 4) << crate->colour;
        EXPECT_EQ(a.want, crate->colour == 0 ? 1 : 0);
        EXPECT_FALSE(a.recovers);
        EXPECT_FALSE(a.standing);

        // With a speed that grows, the same way takes less time.
        const CrateRoutes::Queues faster = routes.arrivals(game, map, 1e-4f, 33);
        EXPECT_LT(faster.at(sw).front().eta, a.eta);

        const int from = game.getTick();
        for (int i = 0; i < 1000 && crate->position.x != sw->position.x; ++i) {
            tamo::Application::getInstance()->runTick();
        }
        EXPECT_NEAR(game.getTick() - from, a.eta, 1.5f);
    }
}

// A crate counts as standing only for the time since the look that last saw
// it move.
TEST_F(CrateRoutesFixture, StandingCountsFromTheLastMove) {
    writeSwitchAtTheDock(150000);
    LevelRun::openWindow();
    SceneGame& game = LevelRun::start(1, 1);
    const BoardObject* crate = firstCrate(game);
    ASSERT_NE(crate, nullptr);
    CrateRoutes routes;
    EXPECT_FALSE(routes.hasStood(crate, game.getTick(), 0)); // never seen
    routes.look(game);
    const int seen = game.getTick();
    EXPECT_TRUE(routes.hasStood(crate, seen + 5, 5));
    EXPECT_FALSE(routes.hasStood(crate, seen + 4, 5));

    tamo::Application::getInstance()->runTick(); // the crate moves on
    routes.look(game);
    EXPECT_FALSE(routes.hasStood(crate, seen + 5, 5));
    EXPECT_TRUE(routes.hasStood(crate, game.getTick() + 5, 5));

    routes.clear();
    EXPECT_FALSE(routes.hasStood(crate, game.getTick() + 5, 5));
}

} // namespace
