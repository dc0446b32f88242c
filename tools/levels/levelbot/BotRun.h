// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_BOTRUN_H
#define TOOLS_LEVELBOT_BOTRUN_H

#include "PointerEvent.h"
#include "game/HudLayout.h"

#include <utility>
#include <vector>

// What one play of one level gave. Counts are crates, times are game ticks
// (1/100 s), the score is the level's own points.
struct BotRun {
    int level = 0;
    unsigned seed = 0;
    bool idle = false;  // nobody touched anything
    bool ended = false; // the level was won or lost within the tick limit
    bool won = false;
    int score = 0;
    int livesLost = 0;
    int ticks = 0;
    int crates = 0;    // put out by the trucks
    int delivered = 0; // reached a gate of their colour
    int wrong = 0;     // reached a gate of another colour
    int toggles = 0;   // switches touched
    // For every toggle, the last tick at which it could still have been
    // decided: a third of a second before its crate reached the switch.
    std::vector<int> deadlines;
    // Every touch: the game tick and the grid index of the switch touched.
    std::vector<std::pair<int, int>> touches;
    // The presses and releases of a finger, in the order the game read them.
    std::vector<PointerEvent> pointer;

    int livesLeft() const { return HudLayout::LIVES - livesLost; }
};

#endif
