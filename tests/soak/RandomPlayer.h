// SPDX-License-Identifier: MIT
#ifndef TOOLS_SOAK_RANDOMPLAYER_H
#define TOOLS_SOAK_RANDOMPLAYER_H

#include "JoystickReading.h"
#include "PointerReading.h"

#include <cstdint>
#include <random>
#include <string>

// Makes up a player's input, one tick at a time, from a fixed seed: touches
// (pressed for a while, sometimes dragged, then lifted), stick pushes,
// button presses and idle spells, each held for a random number of ticks.
// The mix leans on what the current scene answers to, so that every scene
// gets its share of the run. Touches go into the pointer reading, the stick
// and buttons into the joystick reading the Application is given (both
// borrowed by it, owned here).
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed);

    // Decides this tick's input for the named scene and puts it in place:
    // updates the pointer and joystick readings.
    void step(const std::string& sceneName);
    const tamo::JoystickReading& getReading() const { return reading; }
    const tamo::PointerReading& getPointer() const { return pointer; }

private:
    enum Action { IDLE, TOUCH, STICK, BUTTON };

    void begin(const std::string& sceneName);
    int below(int n); // uniform in 0 .. n - 1
    void movePointer(int x, int y);
    void pressPointer(bool down);

    std::mt19937 random;
    tamo::JoystickReading reading;
    tamo::PointerReading pointer;
    Action action;
    int remaining; // ticks left in the current action
    int pointerX;  // pixels
    int pointerY;
    int dragX; // pixels per tick while the finger is down
    int dragY;
    bool pointerDown;
};

#endif
