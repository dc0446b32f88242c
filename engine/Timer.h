// SPDX-License-Identifier: MIT
#ifndef TAMO_TIMER_H
#define TAMO_TIMER_H

#include <cstdint>

namespace tamo {

// Time since a start point, from SDL's millisecond counter. Differences are
// taken in unsigned 32-bit arithmetic, so the counter's wrap after 49 days
// does not disturb a reading.
class Timer {
public:
    Timer();
    virtual ~Timer();

    void reset();
    // Seconds since the last reset, in steps of one millisecond.
    float getElapsedTime() const;
    // Milliseconds since the last reset, wrapping after 2^32.
    uint32_t getElapsedMilliseconds() const;

private:
    uint32_t startTicks; // SDL_GetTicks at the last reset
};

} // namespace tamo

#endif
