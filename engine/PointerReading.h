// SPDX-License-Identifier: MIT
#ifndef TAMO_POINTERREADING_H
#define TAMO_POINTERREADING_H

#include <cstdint>

namespace tamo {

// One reading of the pointer (the touch screen, or the mouse on a desktop):
// where it is, in the whole screen pixels the device reports, and whether it
// is pressed. The game takes the device's events every tick; tests and the
// soak run hand the Application a scripted reading instead
// (Application::setScriptedPointer), as they do with the joystick.
struct PointerReading {
    uint16_t x = 0;
    uint16_t y = 0;
    bool down = false;
};

} // namespace tamo

#endif
