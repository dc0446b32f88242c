// SPDX-License-Identifier: MIT
#include "HumanPlayer.h"
#include "SwitchAtTheDockTest.h"
#include "game/LevelReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

class HumanPlayerFixture : public SwitchAtTheDockTest {};

int lastLevel() {
    int last = 0;
    while (!readLevel("levels/" + std::to_string(last + 1) + ".lvl").tiles.empty()) {
        ++last;
    }
    return last;
}

// A crate needs 100 updates for its cell. The finger, resting 56 pixels
// away, lands its first touch 25 + 39 updates after it sees the crate: in
// time. The slower finger needs 45 + 59 and misses the first crate that
// wants the switch turned; once resting on the switch it keeps up.
TEST_F(HumanPlayerFixture, OnlyTheQuickFingerServesAShortBelt) {
    writeSwitchAtTheDock(100000);
    HumanPlayer finger(PlayerModel::finger());
    HumanPlayer slow(PlayerModel::slowFinger());
    int fingerWrong = 0;
    int slowWrong = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const BotRun f = finger.play(1, seed, 20000);
        EXPECT_TRUE(f.won) << "seed " << seed;
        EXPECT_EQ(f.delivered + f.wrong, f.crates);
        fingerWrong += f.wrong;
        const BotRun s = slow.play(1, seed, 20000);
        EXPECT_TRUE(s.ended);
        slowWrong += s.wrong;
    }
    EXPECT_EQ(fingerWrong, 0);
    EXPECT_GT(slowWrong, 0);

    // At 0.05 cells an update nobody can react in time: no touch at all.
    writeSwitchAtTheDock(500000);
    const BotRun fast = finger.play(1, 3, 20000);
    EXPECT_TRUE(fast.ended);
    EXPECT_EQ(fast.toggles, 0);
    EXPECT_GT(fast.wrong, 0);
}

// The last shipped level, as the suite plays it: one touch at a time, each
// press held 80 ms, and the finger never faster across the screen than
// its reach lets it; the same seed plays the same game.
TEST(HumanPlayer, FingerKeepsAPersonsPaceOnTheLastLevel) {
    const int last = lastLevel();
    ASSERT_GT(last, 0);
    const PlayerModel model = PlayerModel::finger();
    HumanPlayer finger(model);
    const BotRun run = finger.play(last, 1, 60000);
    EXPECT_TRUE(run.won);
    ASSERT_GT(run.pointer.size(), 20u);
    for (size_t i = 0; i < run.pointer.size(); ++i) {
        const PointerEvent& e = run.pointer[i];
        EXPECT_EQ(e.down, i % 2 == 0) << "event " << i; // never two presses in flight
        if (i % 2 == 1) {
            EXPECT_GE((e.update - run.pointer[i - 1].update) * 10, model.pressMs);
        } else if (i >= 2) {
            const PointerEvent& before = run.pointer[i - 2];
            const float d = std::hypot(float(e.x - before.x), float(e.y - before.y));
            EXPECT_GE((e.update - run.pointer[i - 1].update) * 10, HumanPlayer::reachMs(model, d))
                << "event " << i;
        }
    }
    const BotRun again = finger.play(last, 1, 60000);
    EXPECT_EQ(again.score, run.score);
    EXPECT_EQ(again.ticks, run.ticks);
    EXPECT_EQ(again.pointer.size(), run.pointer.size());
}

TEST(HumanPlayer, ReachTimesGrowWithTheBitsOfDistance) {
    const PlayerModel finger = PlayerModel::finger();
    const PlayerModel slow = PlayerModel::slowFinger();
    EXPECT_EQ(HumanPlayer::reachMs(finger, 0.0f), 100);
    EXPECT_EQ(HumanPlayer::reachMs(finger, 20.0f), 250); // one bit
    EXPECT_EQ(HumanPlayer::reachMs(finger, 60.0f), 400); // two bits
    EXPECT_EQ(HumanPlayer::reachMs(slow, 60.0f), 600);
}

// The stick player never touches the screen, flips switches with button 2
// only, one press at a time, and wins the first level.
TEST(HumanPlayer, StickPlaysWithTheStickAlone) {
    HumanPlayer stick(PlayerModel::stickPlayer());
    const BotRun run = stick.play(1, 2, 60000);
    EXPECT_TRUE(run.won);
    EXPECT_TRUE(run.pointer.empty());
    ASSERT_GT(run.toggles, 0);
    for (size_t i = 1; i < run.touches.size(); ++i) {
        EXPECT_GE(run.touches[i].first - run.touches[i - 1].first, 8);
    }
}

} // namespace
