// SPDX-License-Identifier: MIT
#include "LoopClock.h"

namespace tamo {

LoopClock::LoopClock(double updateRate)
    : updateRate(updateRate), lastMs(0), elapsedMs(0), ticksRun(0), rateBaseMs(0) {}

LoopClock::~LoopClock() {}

void LoopClock::start(uint32_t nowMs) {
    lastMs = nowMs;
    elapsedMs = 0;
    ticksRun = 0;
    rateBaseMs = 0;
}

void LoopClock::advance(uint32_t nowMs) {
    // The real counter only goes backward at its wrap, which the unsigned
    // difference already takes care of. A reading that is merely earlier
    // (a timer reset, a caller's own clock) would otherwise count as most
    // of 49 days; time stands still for it instead, and counting resumes
    // from the new reading.
    const uint32_t step = nowMs - lastMs;
    if (step <= 0x80000000u) {
        elapsedMs += step;
    }
    lastMs = nowMs;
}

bool LoopClock::isTickDue() const {
    // ticks / rate <= ms / 1000, compared without dividing so that exact
    // boundaries (the first tick at time 0, tick 3 at 30 ms) stay exact.
    if (elapsedMs < rateBaseMs) {
        return false;
    }
    const double sinceBase = static_cast<double>(elapsedMs - rateBaseMs);
    return static_cast<double>(ticksRun) * 1000.0 <= sinceBase * updateRate;
}

void LoopClock::tickDone() {
    ++ticksRun;
}

void LoopClock::setUpdateRate(double rate) {
    if (rate == updateRate) {
        return;
    }
    // Ticks already run keep their times; the new rate counts from the time
    // the next tick would have been due at the old rate.
    const double nextDue = ticksRun * 1000.0 / updateRate;
    rateBaseMs += static_cast<uint64_t>(nextDue);
    ticksRun = 0;
    updateRate = rate;
}

} // namespace tamo
