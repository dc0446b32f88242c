// SPDX-License-Identifier: MIT
#ifndef TAMO_JOYSTICKREADING_H
#define TAMO_JOYSTICKREADING_H

#include <cstdint>

namespace tamo {

// One reading of the first joystick: the two stick axes and buttons 0 to 9.
// The game samples the real device into one of these every tick; tests hand
// the Application a scripted one instead (Application::setScriptedJoystick).
struct JoystickReading {
    int16_t axis[2] = {0, 0};
    bool button[10] = {};
};

// The new button word from the previous one and a reading. The stick
// directions have a dead band (raised beyond 26096, dropped at 17903 or
// less, kept in between); buttons simply follow the reading. Button 7 is
// never read; bits outside the table are left as they were.
uint16_t sampleJoystick(uint16_t previous, const JoystickReading& reading);

} // namespace tamo

#endif
