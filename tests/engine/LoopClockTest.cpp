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
