// SPDX-License-Identifier: MIT
#include "CarefulPlayer.h"
#include "GameFixture.h"
#include "Random.h"
#include "SceneDriver.h"
#include "game/BoardGeometry.h"
#include "game/LevelReader.h"
#include "game/SceneGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Plays like a careful player: whenever a crate heads into a switch that
// would send it the wrong way, touch that switch.
class TouchPlayer {
public:
    explicit TouchPlayer(SceneDriver& driver) : driver(driver) {}

    // A touch spans two calls: pressed before one update and lifted before the next, so the scene
    // sees one press and one release. A new touch can begin no sooner than the call after the
    // lift.
    void tick() {
        // The scene is looked up afresh on each call. The cast is unchecked, so "game" must name a
        // registered SceneGame.
        SceneGame& g = *static_cast<SceneGame*>(driver.app->findScene("game"));
        // The lift comes first and ignores pause and ending, so a finger is never left down when
        // the level ends in mid-touch.
        if (lifting) {
            driver.lift();
            lifting = false;
        } else if (!g.isEnding() && !g.isPaused()) {
            // A null choice means there is no switch to touch now, and the update runs without
            // input.
            if (const BoardObject* s = CarefulPlayer::choice(g)) {
                const tamo::Vector2f at = g.toScreen(s->position);
                driver.touch(at.x, at.y);
                lifting = true;
                ++touches;
            }
        }
        driver.tick();
        // Drawing runs on every tenth update, which takes the draw code through boards in play at
        // a fraction of the cost.
        if (++ticks % 10 == 0) {
            driver.draw();
        }
    }

    int touches = 0;
    // Callers use this count as the limit that stops a stuck game.
    int ticks = 0;

private:
    SceneDriver& driver;
    bool lifting = false;
};

TEST(Playthrough, LevelOneIsWonByTouchingSwitches) {
    SceneDriver driver;
    // Seeding comes before the scene is entered, so that random draws made while the level is set
    // up follow the seed too.
    tamo::srand(2024);
    // Level and score must be queued before the scene is entered, because it picks them up on
    // entry.
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::level(1));
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::score(0));
    driver.enter("game");
    SceneGame& g = *static_cast<SceneGame*>(driver.app->findScene("game"));
    ASSERT_FALSE(g.getTiles().empty()) << "levels/1.lvl must exist";
    TouchPlayer player(driver);
    // The first message on the application channel marks the end of the level. The tick limit
    // makes a stuck game fail the checks below instead of hanging.
    while (!tamo::MessageQueue::getInstance()->hasMessages(tamo::CHANNEL_APPLICATION) &&
           player.ticks < 30000) {
        player.tick();
    }
    EXPECT_TRUE(g.isWon());
    EXPECT_EQ(g.getLivesLost(), 0);
    EXPECT_GT(player.touches, 0);
    // One truck's loads, every crate sent into the one switch.
    const LevelDescription first = readLevel(std::string("levels/1.lvl"));
    // Here truckCount counts loads, not trucks on the board: 2 loads of 3 crates would make 6
    // crates.
    const int crates = first.cratesPerTruck * first.truckCount;
    ASSERT_GT(crates, 0);
    // One "crate" sound per crate put out and one "point" sound per right delivery: equal counts
    // mean that no crate ran off a belt or went to a wrong gate.
    EXPECT_EQ(g.getSoundPlays("crate"), crates);
    EXPECT_EQ(g.getSoundPlays("point"), crates);
    // Passing one switch makes a crate worth 25, so 6 crates would give 150.
    EXPECT_EQ(g.getScore(), crates * 25);
    const auto app = SceneDriver::drain(tamo::CHANNEL_APPLICATION);
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(app[0].getName(), "game");
    // A win asks for the same scene again and leaves it the next level first, then the score to
    // carry on with.
    const auto next = SceneDriver::drain(tamo::CHANNEL_GAME);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].getValue(), 2);
    EXPECT_EQ(next[1].getValue(), crates * 25);
}

// Looks at the front message without taking it, so the scene can still receive it. The emptiness
// test must come first, since front needs a message to look at.
bool levelWaiting(int level) {
    tamo::MessageQueue* queue = tamo::MessageQueue::getInstance();
    return queue->hasMessages(tamo::CHANNEL_GAME) &&
           queue->front(tamo::CHANNEL_GAME).getKind() == tamo::MESSAGE_LEVEL &&
           queue->front(tamo::CHANNEL_GAME).getValue() == level;
}

// Three copies of the shipped first level in a scratch levels/, so that the
// fourth is missing however many levels the game ships.
class ThreeLevelPlaythrough : public GameFixture {
protected:
    void copyFirstLevel(int number) {
        std::ifstream in(home + "/levels/1.lvl");
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(in.good()) << "levels/1.lvl must exist";
        std::ostringstream text;
        text << in.rdbuf();
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the scene reads it. The levels directory must already exist, because a
        // stream does not create one.
        std::ofstream(scratch + "/levels/" + std::to_string(number) + ".lvl") << text.str();
    }
};

TEST_F(ThreeLevelPlaythrough, ThreeLevelsFromTheMenuEndWithTheTotalForTheHighscore) {
    for (int level = 1; level <= 3; ++level) {
        copyFirstLevel(level);
    }
    tamo::srand(99);
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::level(1));
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::score(0));
    driver.enter("game");
    SceneGame& g = *static_cast<SceneGame*>(driver.app->findScene("game"));
    TouchPlayer player(driver);
    int crates = 0;
    int points = 0;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(g.getLevel(), level);
        // Stops at the update that posts the next level, while the scene still holds the finished
        // level's sound counts. The tick limit is one budget shared by all three levels, because
        // the player is not replaced.
        while (!levelWaiting(level + 1) && player.ticks < 100000) {
            player.tick();
            ASSERT_EQ(g.getLivesLost(), 0);
        }
        ASSERT_TRUE(g.isWon());
        EXPECT_GT(g.getSoundPlays("crate"), 0);
        // Adding up works because the counts start afresh with each level.
        crates += g.getSoundPlays("crate");
        points += g.getSoundPlays("point");
        // Skipped after the third level, which leaves its messages queued for the checks below.
        if (level < 3) {
            player.tick(); // the scene restarts itself with the next level
        }
    }
    // Every crate reached its own gate, by way of at least one switch.
    EXPECT_EQ(points, crates);
    // A lower bound only, because a crate that passes more than one switch is worth more than 25.
    EXPECT_GE(g.getScore(), 25 * crates);

    // Enter level 4 by hand, so that the hand-over can be read before the
    // highscore scene takes it.
    const auto change = SceneDriver::drain(tamo::CHANNEL_APPLICATION);
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].getName(), "game");
    // Read before the scene is entered again, so the expected value does not come from the run
    // being checked.
    const int total = g.getScore();
    // Only the application channel was drained, so the game channel still holds level 4 and the
    // total for this entry.
    driver.enter("game");
    EXPECT_EQ(g.getLevel(), 4);
    EXPECT_TRUE(g.getTiles().empty());
    const auto app = SceneDriver::drain(tamo::CHANNEL_APPLICATION);
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(app[0].getName(), "highscore");
    const auto high = SceneDriver::drain(tamo::CHANNEL_HIGHSCORE);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_EQ(high[0].getValue(), total);
}

// Screen boxes of what each shipped level shows, from the projection and the
// picture origins: belts 40 × 24, gates 48 × 58, docked trucks 60 × 50; the
// pause and quit buttons are 26 pixels square, 5 from the top. The
// level checker measures the real pictures; this is the rough cross-check.
struct Box {
    float left, top, right, bottom;
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at
    // x = 130 is clear of one starting there.
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

TEST(ShippedLevels, FitTheScreenClearOfTheDisplayAndTrucksDriveInFromTheEdge) {
    // The last box takes in the button row: 5 from the top plus 26 pixels ends at 31.
    const Box hud[] = {{5, 217, 130, 238}, {210, 215, 300, 240}, {255, 0, 315, 31}};
    int shipped = 0;
    // Levels must be numbered without a gap, because the first number that yields no tiles ends
    // the loop. The count at the end catches a series that stops too early.
    for (int level = 1;; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelDescription d = readLevel("levels/" + std::to_string(level) + ".lvl");
        if (d.tiles.empty()) {
            break;
        }
        ++shipped;
        EXPECT_EQ(d.width, BOARD_COLUMNS);
        EXPECT_FALSE(d.colours.empty());
        EXPECT_GT(d.truckCount, 0);
        int trucks = 0;
        for (const auto& t : d.tiles) {
            // Empty cells are null entries.
            if (!t) {
                continue;
            }
            auto screen = [](tamo::Vector2f p) {
                return tamo::Vector2f(BoardGeometry::screenX(p.x, p.y),
                                      BoardGeometry::screenY(p.x, p.y));
            };
            Box box;
            if (t->kind == KIND_TRUCK) {
                ++trucks;
                const tamo::Vector2f dock = screen(t->home);
                // The two facings mirror each other about the dock: at dock.x = 100 the box runs
                // from 60 to 120 for direction 0, otherwise from 80 to 140.
                box = t->direction == 0 ? Box{dock.x - 40, dock.y - 30, dock.x + 20, dock.y + 20}
                                        : Box{dock.x - 20, dock.y - 30, dock.x + 40, dock.y + 20};
                const tamo::Vector2f start = screen(t->position);
                // Uses the wider reach of 40 on both sides, so one test serves both facings. At x
                // = 30 the left edge is -10, which passes.
                EXPECT_TRUE(start.x - 40 <= 0 || start.x + 40 >= 320 || start.y + 20 >= 240)
                    << "truck starts inside the screen";
            } else {
                const tamo::Vector2f p = screen(t->position);
                // A gate mirrors with its direction as a truck does. Whatever is neither truck nor
                // gate, switches included, gets the belt box.
                box = t->kind == KIND_GATE
                          ? (t->direction == 0 ? Box{p.x - 20, p.y - 48, p.x + 28, p.y + 10}
                                               : Box{p.x - 28, p.y - 48, p.x + 20, p.y + 10})
                          : Box{p.x - 20, p.y - 14, p.x + 20, p.y + 10};
            }
            EXPECT_GE(box.left, 0);
            EXPECT_GE(box.top, 0);
            EXPECT_LE(box.right, 320);
            EXPECT_LE(box.bottom, 240);
            for (const Box& h : hud) {
                EXPECT_FALSE(box.overlaps(h))
                    << "object at " << t->position.x << "," << t->position.y;
            }
        }
        EXPECT_GT(trucks, 0);
    }
    EXPECT_GE(shipped, 20);
}

} // namespace
