// SPDX-License-Identifier: MIT
#include "LevelSummary.h"

#include "game/LevelKeys.h"
#include "game/LevelReader.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

// Gathers a level's fixed facts from its file and boils the runs on many seeds down to single
// figures. The static helpers work on whichever list of runs they are given, while the members
// apply them to the bot's or the untouched runs. Ticks are turned into seconds at 100 a second,
// and averages over nothing come out as 0.
LevelSummary::Facts LevelSummary::factsOf(int level) {
    Facts f;
    std::ifstream in(levelPath(level));
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = std::string(LevelKeys::NAME) + "=";
        // A line shorter than the key simply compares unequal; if several lines match, the last
        // one gives the name.
        if (line.compare(0, key.size(), key) == 0) {
            f.name = line.substr(key.size());
        }
    }
    const LevelDescription d = readLevel(levelPath(level));
    f.colours = static_cast<int>(d.colours.size());
    for (const auto& t : d.tiles) {
        // Tiles can be null, and those count towards nothing.
        if (!t) {
            continue;
        }
        f.switches += t->kind == KIND_CONVEYOR && t->switchable;
        f.trucksV += t->kind == KIND_TRUCK && t->direction == 0;
        f.trucksW += t->kind == KIND_TRUCK && t->direction == 1;
    }
    f.truckCount = d.truckCount;
    f.cratesPerTruck = d.cratesPerTruck;
    f.speed = d.crateSpeed;
    f.increment = d.crateSpeedIncrement;
    return f;
}

std::string LevelSummary::levelPath(int level) {
    return "levels/" + std::to_string(level) + ".lvl";
}

const std::vector<PlayerModel>& LevelSummary::humanModels() {
    static const std::vector<PlayerModel> models = {
        PlayerModel::finger(), PlayerModel::stickPlayer(), PlayerModel::slowFinger()};
    return models;
}

double LevelSummary::meanOf(const std::vector<BotRun>& runs, double (*f)(const BotRun&)) {
    double sum = 0;
    for (const BotRun& r : runs) {
        sum += f(r);
    }
    return runs.empty() ? 0.0 : sum / runs.size();
}

int LevelSummary::winsOf(const std::vector<BotRun>& runs) {
    return static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const BotRun& r) { return r.won; }));
}

int LevelSummary::strugglesOf(const std::vector<BotRun>& runs) {
    return static_cast<int>(std::count_if(
        runs.begin(), runs.end(), [](const BotRun& r) { return !r.won || r.livesLost > 0; }));
}

double LevelSummary::winSecondsOf(const std::vector<BotRun>& runs) {
    double sum = 0;
    int wins = 0;
    for (const BotRun& r : runs) {
        if (r.won) {
            // A win after 4500 ticks adds 45 seconds; runs that were not won affect neither the
            // sum nor the divisor.
            sum += r.ticks / 100.0;
            ++wins;
        }
    }
    return wins == 0 ? 0.0 : sum / wins;
}

std::string LevelSummary::fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double LevelSummary::botScore() const {
    return meanOf(bot, [](const BotRun& r) { return double(r.score); });
}

double LevelSummary::livesLeft() const {
    return meanOf(bot, [](const BotRun& r) { return double(r.livesLeft()); });
}

double LevelSummary::crates() const {
    return meanOf(bot, [](const BotRun& r) { return double(r.crates); });
}

double LevelSummary::idleScore() const {
    return meanOf(idle, [](const BotRun& r) { return double(r.score); });
}

int LevelSummary::wins() const {
    return winsOf(bot);
}

int LevelSummary::idleLosses() const {
    return static_cast<int>(
        std::count_if(idle.begin(), idle.end(), [](const BotRun& r) { return r.ended && !r.won; }));
}

int LevelSummary::idleLongest() const {
    int longest = 0;
    for (const BotRun& r : idle) {
        // One unended run settles the answer, since the longest time is then unknown; callers must
        // test for -1 before converting to seconds.
        if (!r.ended) {
            return -1;
        }
        longest = std::max(longest, r.ticks);
    }
    return longest;
}

double LevelSummary::pace() const {
    // A minute is 6000 ticks, so 30 toggles in 4500 ticks make 40 a minute. Each run's rate is
    // averaged, so short and long runs weigh the same.
    return meanOf(bot,
                  [](const BotRun& r) { return r.ticks > 0 ? r.toggles * 6000.0 / r.ticks : 0.0; });
}

double LevelSummary::tightest() const {
    std::vector<double> least;
    for (const BotRun& r : bot) {
        // Sorts a copy, as deadlines need not be in order: 300, 120, 180 become 120, 180, 300,
        // whose smallest gap is 60 ticks, or 0.6 s.
        std::vector<int> d = r.deadlines;
        std::sort(d.begin(), d.end());
        int gap = -1;
        for (size_t i = 1; i < d.size(); ++i) {
            if (gap < 0 || d[i] - d[i - 1] < gap) {
                gap = d[i] - d[i - 1];
            }
        }
        // A run with fewer than two deadlines has no gap and is left out of the median rather than
        // counted as 0.
        if (gap >= 0) {
            least.push_back(gap / 100.0);
        }
    }
    if (least.empty()) {
        return 0.0;
    }
    std::sort(least.begin(), least.end());
    // With an even count this takes the upper of the two middle values: of 20, the eleventh.
    return least[least.size() / 2];
}

double LevelSummary::difficulty() const {
    // Speed 0.015 with no increment leaves the pace unchanged. A pace of 40 at speed 0.03 and
    // increment 0.000005 gives 40 × 2 × 1.5 = 120.
    return pace() * facts.speed / 0.015 * (1.0 + facts.increment * 1e5);
}
