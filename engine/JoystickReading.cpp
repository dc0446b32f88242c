// SPDX-License-Identifier: MIT
#include "JoystickReading.h"

#include "Input.h"

namespace tamo {

namespace {

// Folds stick positions and button states into one bit word, building on the previous word so that
// a direction inside its dead band keeps its last state.
const int RAISE = 26096;
const int DROP = 17903;

uint16_t axisFlags(uint16_t word, int value, uint16_t positive, uint16_t negative) {
    // A value of 27000 sets the positive bit, 20000 then passes neither test and leaves it set,
    // and 17903 clears it. The negative side mirrors this.
    if (value > RAISE) {
        word |= positive;
    } else if (value <= DROP) {
        word &= ~positive;
    }
    if (value < -RAISE) {
        word |= negative;
    } else if (value >= -DROP) {
        word &= ~negative;
    }
    return word;
}

} // namespace

uint16_t sampleJoystick(uint16_t previous, const JoystickReading& reading) {
    uint16_t word = previous;
    word = axisFlags(word, reading.axis[0], INPUT_RIGHT, INPUT_LEFT);
    // SDL's vertical axis grows downward, so its positive side is down.
    word = axisFlags(word, reading.axis[1], INPUT_DOWN, INPUT_UP);
    static const struct {
        int button;
        uint16_t flag;
    } buttons[] = {
        {0, INPUT_BUTTON0}, {1, INPUT_BUTTON1}, {2, INPUT_BUTTON2},
        {3, INPUT_BUTTON3}, {4, INPUT_BUTTON4}, {5, INPUT_BUTTON5},
        {6, INPUT_BUTTON6}, {8, INPUT_BUTTON8}, {9, INPUT_BUTTON9},
    };
    for (const auto& b : buttons) {
        if (reading.button[b.button]) {
            word |= b.flag;
        } else {
            word &= ~b.flag;
        }
    }
    return word;
}

} // namespace tamo
