// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_LEVELTABLE_H
#define TOOLS_LEVELBOT_LEVELTABLE_H

#include "LevelSummary.h"

#include <string>
#include <vector>

// The level table of levels/README.md: what every player does on every
// level, written in markdown from the summaries of a whole set played on
// seeds first .. first + seeds - 1.
class LevelTable {
public:
    static void write(const std::string& file, const std::vector<LevelSummary>& levels,
                      unsigned first, int seeds);
};

#endif
