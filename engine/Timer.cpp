// SPDX-License-Identifier: MIT
#include "Timer.h"

#include <SDL.h>

namespace tamo {

// Measures time by subtracting a stored tick count from the current one.
Timer::Timer() : startTicks(SDL_GetTicks()) {}

Timer::~Timer() {}

void Timer::reset() {
    startTicks = SDL_GetTicks();
}

float Timer::getElapsedTime() const {
    return static_cast<float>(getElapsedMilliseconds()) / 1000.0f;
}

uint32_t Timer::getElapsedMilliseconds() const {
    // Across the wrap, a start of 4294967290 and a reading of 10 give 16.
    return static_cast<uint32_t>(SDL_GetTicks() - startTicks);
}

} // namespace tamo
