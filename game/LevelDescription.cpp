// SPDX-License-Identifier: MIT
#include "game/LevelDescription.h"

// Zero sizes mean that a tiles line read before them gets no grid.
LevelDescription::LevelDescription()
    : width(0), height(0), crateSpeed(0.0f), crateInterval(0.0f), crateSpeedIncrement(0.0f),
      cratesPerTruck(0), truckDelay(0), truckCount(0) {}

LevelDescription::~LevelDescription() {}
