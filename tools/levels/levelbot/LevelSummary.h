// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_LEVELSUMMARY_H
#define TOOLS_LEVELBOT_LEVELSUMMARY_H

#include "BotRun.h"
#include "PlayerModel.h"

#include <map>
#include <string>
#include <vector>

// What the level bot learned of one level: the facts its file gives and the
// runs of every player on every seed, with the figures the level table and
// the promise checks read from them. Plain data; owns its runs.
class LevelSummary {
public:
    struct Facts {
        std::string name;
        int colours = 0;
        int switches = 0;
        int trucksV = 0;
        int trucksW = 0;
        int truckCount = 0;
        int cratesPerTruck = 0;
        float speed = 0;
        float increment = 0;
    };

    // The facts of levels/<level>.lvl under the working directory.
    static Facts factsOf(int level);
    // "levels/<level>.lvl", as the game finds it.
    static std::string levelPath(int level);
    // The three human players, in the order the table lists them.
    static const std::vector<PlayerModel>& humanModels();

    static double meanOf(const std::vector<BotRun>& runs, double (*f)(const BotRun&));
    static int winsOf(const std::vector<BotRun>& runs);
    // Runs in which the player felt the level: it lost a life, or the level.
    static int strugglesOf(const std::vector<BotRun>& runs);
    // Mean seconds from the level's first update to its win, over the runs
    // that won it (0 when none did).
    static double winSecondsOf(const std::vector<BotRun>& runs);
    // The value with that many decimals, as printf rounds it.
    static std::string fixed(double value, int decimals);
    // The first third of a set of that many levels, and where its last third
    // begins.
    static int firstThird(int levels) { return levels / 3; }
    static int lastThirdFrom(int levels) { return levels - levels / 3 + 1; }

    double botScore() const;
    double livesLeft() const;
    double crates() const;
    double idleScore() const;
    int wins() const;
    int idleLosses() const;
    // The longest untouched game in ticks, or -1 when one of them never ended.
    int idleLongest() const;
    // Toggles a minute of play: how busy the player's hands are.
    double pace() const;
    // The median over the seeds of the shortest time between two toggle
    // deadlines, in seconds: how quickly two decisions follow each other.
    double tightest() const;
    // Rises with the pace of toggles and with crate speed.
    double difficulty() const;

    int level = 0;
    Facts facts;
    std::vector<BotRun> bot;
    std::vector<BotRun> idle;
    std::map<std::string, std::vector<BotRun>> humans; // by PlayerModel name
};

#endif
