// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_POINTEREVENT_H
#define TOOLS_LEVELBOT_POINTEREVENT_H

// One thing a finger did to the touch screen, as the game got it: the game
// update it was read in (counted from 0, the first update of the level) and
// the screen pixel, for a press; a release keeps the place of its press.
struct PointerEvent {
    int update = 0;
    bool down = false;
    int x = 0;
    int y = 0;
};

#endif
