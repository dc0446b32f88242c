// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_LEVELPROMISES_H
#define TOOLS_LEVELBOT_LEVELPROMISES_H

#include "LevelSummary.h"

#include <set>

// What the level set promises of its levels, checked on a level's runs. Each
// broken promise is printed as one line naming the level file and the seed;
// the checks return how many there are.
class LevelPromises {
public:
    // A game nobody touches must be over, won or lost, within four minutes: a
    // player who walks away comes back to a result, not to crates circling.
    static constexpr int IDLE_LIMIT = 24000;

    // The bot wins every seed with all its lives; the untouched game ends within IDLE_LIMIT
    // ticks on every seed; nobody wins level 1 untouched, and after it the
    // untouched game is lost or scores at most half the bot's mean.
    static int botFailures(const LevelSummary& s);
    // The one-finger player wins every level on every seed; the stick player
    // wins the first eight levels and every other level not in stickExcused
    // (its cursor cannot serve them in time); the slower finger wins the
    // first third of the `levels` on every seed and, on the last third,
    // loses a life or the level on most seeds.
    static int humanFailures(const LevelSummary& s, int levels, const std::set<int>& stickExcused);
};

#endif
