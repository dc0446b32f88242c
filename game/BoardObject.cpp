// SPDX-License-Identifier: MIT
#include "BoardObject.h"

namespace {

// Turns a direction into a column and row step through two lookup tables, and gives each new board
// object its neutral starting values.
const int STEP_X[4] = {1, 0, -1, 0};
const int STEP_Y[4] = {0, -1, 0, 1};

// In C++ -1 % 4 is -1, so 4 is added first: -1 becomes 3.
int wrap(int direction) {
    return ((direction % 4) + 4) % 4;
}

} // namespace

int directionStepX(int direction) {
    return STEP_X[wrap(direction)];
}

int directionStepY(int direction) {
    return STEP_Y[wrap(direction)];
}

BoardObject::BoardObject()
    : kind(KIND_CONVEYOR), direction(0), colour(0), link(nullptr), switchable(false), state(true),
      crateInterval(1), spawnCountdown(0), delay(0), docked(false), soundPlayed(false), speed(0.0f),
      cratesLeft(0), cratesPerTruck(0), delayReset(0), value(0) {}

BoardObject::~BoardObject() {}
