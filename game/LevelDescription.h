// SPDX-License-Identifier: MIT
#ifndef GAME_LEVELDESCRIPTION_H
#define GAME_LEVELDESCRIPTION_H

#include "game/BoardObject.h"

#include <memory>
#include <vector>

// What reading one level file gives. Every field starts at zero or empty; a
// key missing from the file leaves it so. Owns the grid's objects until
// whoever takes the description moves them out. Move-only.
class LevelDescription {
public:
    LevelDescription();
    LevelDescription(LevelDescription&&) = default;
    LevelDescription& operator=(LevelDescription&&) = default;
    virtual ~LevelDescription();

    int width;                 // board columns
    int height;                // board rows
    float crateSpeed;          // cells per game tick
    float crateInterval;       // game ticks between two crates of one truck
    float crateSpeedIncrement; // added to the crate speed every game tick
    int cratesPerTruck;
    int truckDelay; // stored only; trucks always wait their own delayReset
    int truckCount; // the shared truck-load counter ("amountoftrucks")
    // width × height entries, index row × width + column; null is an empty
    // cell. Empty when the file was missing or its grid was refused.
    std::vector<std::unique_ptr<BoardObject>> tiles;
    std::vector<int> colours; // distinct gate colours, ascending
};

#endif
