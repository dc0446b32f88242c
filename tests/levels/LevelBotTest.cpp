// SPDX-License-Identifier: MIT
#include "LevelBot.h"
#include "SwitchAtTheDockTest.h"
#include "game/LevelReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class LevelBotFixture : public SwitchAtTheDockTest {};

// At 0.015 cells a tick the crate needs 67 ticks for its one cell: time to
// decide. At 0.05 it needs 20, less than a third of a second, so the bot
// must leave the switch alone and every crate goes the way it is set.
TEST_F(LevelBotFixture, TouchesASwitchOnlyWhenACrateIsFarEnoughAway) {
    writeSwitchAtTheDock(150000);
    LevelBot bot;
    const BotRun slow = bot.play(1, 3, false, 20000);
    EXPECT_TRUE(slow.won);
    EXPECT_EQ(slow.wrong, 0);
    EXPECT_EQ(slow.delivered, 8);
    EXPECT_GT(slow.toggles, 0);
    // One deadline a touch, never before the touch that met it and never
    // after the run: a touch made too late, or a deadline counted from the
    // wrong crate, shows here.
    ASSERT_EQ(slow.deadlines.size(), slow.touches.size());
    EXPECT_EQ(static_cast<int>(slow.deadlines.size()), slow.toggles);
    for (size_t i = 0; i < slow.deadlines.size(); ++i) {
        EXPECT_GE(slow.deadlines[i], slow.touches[i].first) << "touch " << i;
        EXPECT_LE(slow.deadlines[i], slow.ticks) << "touch " << i;
    }

    writeSwitchAtTheDock(500000);
    const BotRun fast = bot.play(1, 3, false, 20000);
    EXPECT_TRUE(fast.ended);
    EXPECT_EQ(fast.toggles, 0);
    EXPECT_EQ(fast.delivered + fast.wrong, fast.crates);
    EXPECT_GT(fast.wrong, 0); // the red crates reach the blue gate
}

TEST_F(LevelBotFixture, SameSeedSamePlayAndIdleTouchesNothing) {
    writeSwitchAtTheDock(150000);
    LevelBot bot;
    const BotRun first = bot.play(1, 11, false, 20000);
    const BotRun again = bot.play(1, 11, false, 20000);
    EXPECT_EQ(first.score, again.score);
    EXPECT_EQ(first.ticks, again.ticks);
    EXPECT_EQ(first.toggles, again.toggles);
    const BotRun idle = bot.play(1, 11, true, 20000);
    EXPECT_EQ(idle.toggles, 0);
    EXPECT_EQ(first.wrong, 0);
    EXPECT_GT(idle.wrong, 0); // every crate goes up to blue
    EXPECT_EQ(idle.delivered + idle.wrong, idle.crates);
}

// The hardest level, played as the suite plays it: every touch keeps the
// bot's limits, and each switch is touched at most about three times a second.
TEST(LevelBot, KeepsItsLimitsOnTheLastLevel) {
    int last = 0;
    while (!readLevel("levels/" + std::to_string(last + 1) + ".lvl").tiles.empty()) {
        ++last;
    }
    ASSERT_GT(last, 0);
    LevelBot bot;
    const BotRun run = bot.play(last, 1, false, 60000);
    EXPECT_TRUE(run.won);
    ASSERT_GT(run.touches.size(), 10u);
    std::map<int, int> lastOfSwitch;
    for (size_t i = 0; i < run.touches.size(); ++i) {
        const int tick = run.touches[i].first;
        const int cell = run.touches[i].second;
        if (i > 0) {
            EXPECT_GE(tick - run.touches[i - 1].first, LevelBot::TOUCH_GAP_TICKS);
        }
        auto before = lastOfSwitch.find(cell);
        if (before != lastOfSwitch.end()) {
            EXPECT_GE(tick - before->second, LevelBot::SWITCH_GAP_TICKS) << "switch " << cell;
        }
        lastOfSwitch[cell] = tick;
    }
}

} // namespace
