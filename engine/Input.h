// SPDX-License-Identifier: MIT
#ifndef TAMO_INPUT_H
#define TAMO_INPUT_H

namespace tamo {

// Bits of the stick and button word that scenes test with
// RenderWindow::isButtonDown. The touch screen arrives as the mouse and is
// not part of this word. 0x0200 is never set.
enum {
    INPUT_RIGHT = 0x0001,
    INPUT_UP = 0x0002,
    INPUT_LEFT = 0x0004,
    INPUT_DOWN = 0x0008,
    INPUT_BUTTON2 = 0x0010,
    INPUT_BUTTON3 = 0x0020,
    INPUT_BUTTON0 = 0x0040,
    INPUT_BUTTON1 = 0x0080,
    INPUT_BUTTON6 = 0x0100,
    INPUT_BUTTON5 = 0x0400,
    INPUT_BUTTON4 = 0x0800,
    INPUT_VOLUME_DOWN = 0x1000,
    INPUT_VOLUME_UP = 0x2000,
    INPUT_BUTTON8 = 0x4000,
    INPUT_BUTTON9 = 0x8000,
};

} // namespace tamo

#endif
