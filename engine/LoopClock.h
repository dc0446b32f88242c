// SPDX-License-Identifier: MIT
#ifndef TAMO_LOOPCLOCK_H
#define TAMO_LOOPCLOCK_H

#include <cstdint>

namespace tamo {

// The fixed-step bookkeeping of the main loop: how much time has passed and
// how many ticks have run. Kept in integers (milliseconds and a tick count)
// rather than float seconds, so that a run of days neither stalls (a float
// accumulator stops growing near 2^18 s) nor drifts. Readings are the
// millisecond clock as unsigned 32-bit values; only the difference between
// two readings is used, so the clock's wrap is harmless. A reading less than
// half the 32-bit range behind the last one is taken as a step back, not a
// wrap: no time passes for it.
class LoopClock {
public:
    explicit LoopClock(double updateRate = 100.0);
    virtual ~LoopClock();

    // Zero elapsed time and ticks, with the clock reading now.
    void start(uint32_t nowMs);
    // Takes the loop turn's one clock reading. A reading behind the last one
    // by less than 2^31 ms adds no time; later readings count from it.
    void advance(uint32_t nowMs);
    // True while the next tick's start time is not later than the reading:
    // a tick is due at 0, 1/rate, 2/rate, ... seconds.
    bool isTickDue() const;
    void tickDone();

    void setUpdateRate(double rate);
    uint64_t getElapsedMilliseconds() const { return elapsedMs; }
    uint64_t getTicksRun() const { return ticksRun; }

private:
    double updateRate;   // ticks per second
    uint32_t lastMs;     // previous clock reading
    uint64_t elapsedMs;  // time since start
    uint64_t ticksRun;   // ticks since start, or since the last rate change
    uint64_t rateBaseMs; // elapsed time at which ticksRun was last zeroed
};

} // namespace tamo

#endif
