// SPDX-License-Identifier: MIT
#include "LoopClock.h"

#include <cstdint>
#include <gtest/gtest.h>

using tamo::LoopClock;

namespace {

// Ticks that a loop turn at this reading runs.
int turn(LoopClock& clock, uint32_t nowMs) {
    clock.advance(nowMs);
    int ticks = 0;
    while (clock.isTickDue()) {
        clock.tickDone();
        ++ticks;
    }
    return ticks;
}

} // namespace

TEST(LoopClockTest, firstTurnRunsExactlyOneTick) {
    LoopClock clock(100.0);
    clock.start(5000);
    EXPECT_EQ(turn(clock, 5000), 1);
    EXPECT_EQ(turn(clock, 5009), 0);
    EXPECT_EQ(turn(clock, 5010), 1);
}

TEST(LoopClockTest, catchesUpAfterAStall) {
    LoopClock clock(100.0);
    clock.start(0);
    EXPECT_EQ(turn(clock, 0), 1);
    // Ticks are due at 10, 20, ..., 1000 ms: one hundred of them.
    EXPECT_EQ(turn(clock, 1000), 100);
    EXPECT_EQ(turn(clock, 1005), 0);
}

TEST(LoopClockTest, keepsTheRateAfterDaysOfRunning) {
    // A float accumulator stops advancing near 2^18 s; this clock must
    // still run exactly 100 ticks per second after several days.
    const uint64_t days = 5;
    LoopClock clock(100.0);
    clock.start(0);
    const uint64_t ms = days * 24 * 3600 * 1000;
    // Walk the reading up in big steps; the clock only sees 32-bit readings.
    uint64_t run = 0;
    for (uint64_t t = 0; t <= ms; t += 3600 * 1000) {
        run += turn(clock, static_cast<uint32_t>(t));
    }
    EXPECT_EQ(run, ms / 10 + 1);
    for (int second = 1; second <= 3; ++second) {
        int ticks = 0;
        for (int step = 1; step <= 100; ++step) {
            ticks += turn(clock, static_cast<uint32_t>(ms + (second - 1) * 1000 + step * 10));
        }
        EXPECT_EQ(ticks, 100) << "second " << second;
    }
}

TEST(LoopClockTest, survivesTheMillisecondCounterWrapping) {
    LoopClock clock(100.0);
    const uint32_t nearWrap = 0xFFFFFFFFu - 25;
    clock.start(nearWrap);
    EXPECT_EQ(turn(clock, nearWrap), 1);
    // 50 ms later the 32-bit reading has wrapped round to 24.
    EXPECT_EQ(turn(clock, nearWrap + 50u), 5);
    EXPECT_EQ(clock.getElapsedMilliseconds(), 50u);
}

TEST(LoopClockTest, rateChangeKeepsTicksAlreadyRun) {
    LoopClock clock(100.0);
    clock.start(0);
    EXPECT_EQ(turn(clock, 100), 11);
    clock.setUpdateRate(50.0);
    // Next tick was due at 110 ms; from there one tick every 20 ms.
    EXPECT_EQ(turn(clock, 109), 0);
    EXPECT_EQ(turn(clock, 150), 3);
}

TEST(LoopClockTest, aReadingBehindTheLastOneAddsNoTime) {
    // From the near-wrap reading, the step back lands on the far side of the
    // wrap; from the others it stays on this side.
    const struct {
        uint32_t start;
        uint32_t back; // how far the second reading is behind the first
    } cases[] = {
        {255, 255},                 // back to zero, as after a reset
        {5000, 1},                  // one millisecond
        {0x7FFFFFFFu, 0x7FFFFFFFu}, // the largest step back
        {10, 0x7FFFFFFFu},          // across the wrap, backward
        {0xFFFFFFF0u, 100},         // just under the wrap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", back " << c.back);
        LoopClock clock(100.0);
        clock.start(c.start);
        EXPECT_EQ(turn(clock, c.start), 1);
        EXPECT_EQ(turn(clock, c.start - c.back), 0);
        EXPECT_EQ(clock.getElapsedMilliseconds(), 0u);
        // Time counts on from the earlier reading, not from the later one.
        EXPECT_EQ(turn(clock, c.start - c.back + 30), 3);
        EXPECT_EQ(clock.getElapsedMilliseconds(), 30u);
    }
}

TEST(LoopClockTest, aStepForwardOfHalfTheRangeIsStillTime) {
    // The boundary itself: 2^31 ms ahead counts as time passing (a wrap).
    LoopClock clock(1.0);
    clock.start(0);
    EXPECT_EQ(turn(clock, 0), 1);
    clock.advance(0x80000000u);
    EXPECT_EQ(clock.getElapsedMilliseconds(), 0x80000000ull);
    clock.advance(0x80000000u + 0x7FFFFFFFu); // wraps round to 0x7FFFFFFF
    EXPECT_EQ(clock.getElapsedMilliseconds(), 0xFFFFFFFFull);
}
