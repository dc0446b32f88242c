// SPDX-License-Identifier: MIT
// Hostile levels that once froze the game: crates sped up without limit on
// closed loops, and boards of many switches piled up stars without limit.
// Each test plays a level of its own under a hang guard, so a regression
// fails in seconds instead of holding up the suite.
#include "GameFixture.h"
#include "HangGuard.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string FLAT_OUT = "cratespeed=2147483647\ncratespeedincrement=2147483647\n";

// Rows of closed 2 × 2 loops of switches, each fed once by its own truck:
// the truck in column 0 docks in column 1 and puts its one crate into the
// switch at column 2, and with every switch left as it starts the crate
// goes round (2, r) → (3, r) → (3, r + 1) → (2, r + 1) for ever.
std::vector<std::string> loopRows(int loops) {
    std::vector<std::string> rows;
    for (int i = 0; i < loops; ++i) {
        rows.push_back("V.IH");
        rows.push_back("..FG");
    }
    rows.push_back(".................J"); // a colour for the crates, out of reach
    return rows;
}

int countNonStars(const SceneGame& game) {
    int n = 0;
    for (const Effect& effect : game.getEffects()) {
        n += !effect.isStar;
    }
    return n;
}

class BoundedPlay : public GameFixture {};

TEST_F(BoundedPlay, CratesOnClosedLoopsGoRoundAtTheCappedSpeedWithExactSteps) {
    HangGuard guard(120, "crates on closed loops at full speed");
    const int loops = 6;
    writeLevel(2, loopRows(loops),
               FLAT_OUT + "crateinterval=1\ncratespertruck=1\namountoftrucks=1\n");
    SceneGame& g = play(2);
    EXPECT_EQ(g.getCrateSpeed(), SceneGame::MAX_CRATE_SPEED);

    int circling = 0;
    for (int t = 0; t < 1200; ++t) {
        driver.tick();
        ASSERT_EQ(g.getCrateSpeed(), SceneGame::MAX_CRATE_SPEED) << "tick " << t;
        ASSERT_LE(g.getLongestJourney(), SceneGame::MAX_CRATE_JOURNEY) << "tick " << t;
        if (crateCount() == loops) {
            ++circling;
        }
    }
    ASSERT_EQ(crateCount(), loops);
    ASSERT_GT(circling, 500);
    // The speed is a whole number of cells, so each crate still enters
    // exactly that many cells every tick and ends it standing on a cell of
    // its loop, heading for the next one.
    EXPECT_EQ(g.getLongestJourney(), static_cast<int>(SceneGame::MAX_CRATE_SPEED));
    for (const BoardObject* o : g.getObjects()) {
        if (o->kind != KIND_CRATE) {
            continue;
        }
        EXPECT_EQ(o->position.x, std::floor(o->position.x));
        EXPECT_EQ(o->position.y, std::floor(o->position.y));
        ASSERT_NE(o->link, nullptr);
        EXPECT_EQ(o->link->link, o);
        const float step = std::fabs(o->link->position.x - o->position.x) +
                           std::fabs(o->link->position.y - o->position.y);
        EXPECT_EQ(step, 1.0f);
    }
    EXPECT_EQ(g.getScore(), 0);
    EXPECT_FALSE(g.isEnding());
}

TEST_F(BoundedPlay, SpeedBelowTheCapStillGrowsTickByTick) {
    // The cap only clips: a level whose speed reaches it on the way keeps
    // every value below it unchanged.
    writeLevel(2, {"V.BBBBJ"},
               "cratespeed=600000000\ncratespeedincrement=100000000\n"
               "amountoftrucks=1\n");
    SceneGame& g = play(2);
    float expected = 60.0f;
    EXPECT_FLOAT_EQ(g.getCrateSpeed(), expected);
    for (int t = 0; t < 6; ++t) {
        driver.tick();
        expected = std::min(expected + 1.0f, SceneGame::MAX_CRATE_SPEED);
        EXPECT_FLOAT_EQ(g.getCrateSpeed(), expected) << "tick " << t;
    }
    EXPECT_EQ(g.getCrateSpeed(), SceneGame::MAX_CRATE_SPEED);
}

// A snake of switches over every row, from the truck's exit at (2, 0) to the
// one gate, below its end. Every crate that makes it through is worth 25
// for each switch but the first, which it was put into, not sent into.
std::vector<std::string> snakeRows(int rows) {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
        std::string row = r == 0 ? "V." : "..";
        for (int c = 2; c < 18; ++c) {
            const bool right = r % 2 == 0;
            const bool turn = right ? c == 17 : c == 2;
            // A switch sends a crate on in its direction + 1 while untouched.
            const int out = turn ? 3 : (right ? 0 : 2);
            row += static_cast<char>('F' + (out + 3) % 4);
        }
        out.push_back(row);
    }
    out.push_back("..J"); // below the last turn at (2, rows - 1)
    return out;
}

TEST_F(BoundedPlay, StarsOfAHugeBoardStopAtTheCapWhileTheScoreCounts) {
    HangGuard guard(120, "stars of a board full of switches");
    const int rows = 60;
    writeLevel(2, snakeRows(rows),
               FLAT_OUT + "crateinterval=1\ncratespertruck=12\namountoftrucks=1\n");
    SceneGame& g = play(2);
    const int value = 25 * (16 * rows - 1); // 2998 stars a crate
    size_t most = 0;
    int delivered = 0;
    for (int t = 0; t < 1500 && !g.isEnding(); ++t) {
        const int scoreBefore = g.getScore();
        driver.tick();
        most = std::max(most, g.getEffects().size());
        // Stars stop at the cap, the shadows counted.
        ASSERT_LE(g.getEffects().size(), SceneGame::MAX_LIVE_EFFECTS) << "tick " << t;
        ASSERT_EQ(countNonStars(g), 5) << "tick " << t;
        // Left-out stars change nothing of the score.
        ASSERT_EQ((g.getScore() - scoreBefore) % value, 0) << "tick " << t;
        delivered += (g.getScore() - scoreBefore) / value;
    }
    EXPECT_GE(most, SceneGame::MAX_LIVE_EFFECTS);
    EXPECT_EQ(delivered, 12);
    EXPECT_EQ(g.getScore(), 12 * value);
    EXPECT_TRUE(g.isEnding() && g.isWon());
}

TEST_F(BoundedPlay, LifeMarkerIsMadeEvenWhenTheEffectsAreFull) {
    writeLevel(2, {"V.BBBJ", "......", ".....R"}, "amountoftrucks=1\n");
    SceneGame& g = play(2);
    BoardObject* truck = tile(0, 0);
    g.spawnCrate(*truck, *tile(2, 0));
    BoardObject* crate = lastCrate();
    ASSERT_NE(crate, nullptr);
    BoardObject* blue = tile(5, 0);
    BoardObject* red = tile(5, 2);
    crate->colour = blue->colour;
    crate->value = 25 * 2000; // 6254 stars asked for
    g.deliverCrate(*crate, *blue);
    EXPECT_EQ(g.getEffects().size(), SceneGame::MAX_LIVE_EFFECTS);
    EXPECT_EQ(g.getScore(), 25 * 2000);
    g.deliverCrate(*crate, *blue);
    EXPECT_EQ(g.getEffects().size(), SceneGame::MAX_LIVE_EFFECTS);
    EXPECT_EQ(g.getScore(), 2 * 25 * 2000);

    g.deliverCrate(*crate, *red);
    EXPECT_EQ(g.getLivesLost(), 1);
    ASSERT_EQ(g.getEffects().size(), SceneGame::MAX_LIVE_EFFECTS + 1);
    EXPECT_FALSE(g.getEffects().back().isStar);
    EXPECT_EQ(countNonStars(g), 6);
    crate->link->link = nullptr;
    crate->link = nullptr;
}

// On an endless level the score once passed the largest int after a quarter
// of an hour and went negative, so the result never reached the table. It
// stops at the largest int instead.
TEST_F(BoundedPlay, ScoreStopsAtTheLargestIntAndStillReachesTheTable) {
    writeLevel(2, {"V.BBBJ"}, "amountoftrucks=1\n");
    SceneGame& g = play(2, INT_MAX - 30);
    BoardObject crate;
    crate.kind = KIND_CRATE;
    BoardObject* blue = tile(5, 0);
    crate.colour = blue->colour;
    crate.value = 25;
    g.deliverCrate(crate, *blue);
    EXPECT_EQ(g.getScore(), INT_MAX - 5);
    for (int i = 0; i < 3; ++i) {
        g.deliverCrate(crate, *blue);
        EXPECT_EQ(g.getScore(), INT_MAX);
    }
    crate.value = 25 * 1000;
    g.deliverCrate(crate, *blue);
    EXPECT_EQ(g.getScore(), INT_MAX);

    // Lost: the highscore scene is handed the whole score.
    crate.colour = blue->colour + 1;
    for (int i = 0; i < 5; ++i) {
        g.deliverCrate(crate, *blue);
    }
    std::vector<tamo::Message> high;
    for (int t = 0; t < 400 && high.empty(); ++t) {
        driver.tick();
        high = SceneDriver::drain(tamo::CHANNEL_HIGHSCORE);
    }
    ASSERT_EQ(high.size(), 1u);
    EXPECT_EQ(high[0].getKind(), tamo::MESSAGE_FINAL_SCORE);
    EXPECT_EQ(high[0].getValue(), INT_MAX);
}

} // namespace
