// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_LEVELBOT_H
#define TOOLS_LEVELBOT_LEVELBOT_H

#include "BotRun.h"
#include "CrateRoutes.h"
#include "JoystickReading.h"

#include <map>
#include <string>

class BoardObject;
class BeltMap;
class SceneGame;

// Plays levels headless through the real Application and game scene, as a
// quick but human player would: it sees where the crates are, their colours
// and the switch states, and acts only by touching a switch on the screen.
//
// Its limits, in game ticks: a switch is only touched for a crate that is
// still REACTION_TICKS or more from that switch (or has stood on it that
// long), or for one whose need at that switch it has seen for REACTION_TICKS
// and that is still LEAD_TICKS away: it decides a third of a second ahead
// and touches as soon as the crate before has passed, as a player who sees
// two crates coming does. Never while another crate is closer to the switch,
// at most once every SWITCH_GAP_TICKS per switch, and touches anywhere are
// TOUCH_GAP_TICKS apart. Each crate is routed along the shortest way to a
// gate of its colour; when two crates reach one switch too close together to
// serve both, the one that could not recover from the wrong way is served
// first.
//
// Opens the headless window on first use (the dummy video and audio drivers
// are chosen unless the caller chose others). Works from the current
// directory, which must hold levels/ and media/.
class LevelBot {
public:
    static constexpr int REACTION_TICKS = 33;
    static constexpr int SWITCH_GAP_TICKS = 33;
    static constexpr int TOUCH_GAP_TICKS = 10;
    static constexpr int LEAD_TICKS = 4;

    LevelBot();
    virtual ~LevelBot();

    // Plays the level from its start after srand(seed), until it is won or
    // lost or tickLimit game ticks have passed. With idle, nothing is touched.
    BotRun play(int level, unsigned seed, bool idle, int tickLimit);
    // Saves the screen as a BMP file at that tick of the next plays (0: never).
    void setSnapshot(int tick, const std::string& path);

private:
    void decide(SceneGame& game, const BeltMap& map, BotRun& run);
    // Since when each crate has been seen needing each switch on its way
    // one and the same way.
    void watch(const CrateRoutes::Queues& arrivals, int now);
    int seenFor(const BoardObject* crate, const BoardObject* sw, int want, int now) const;
    void touch(float x, float y);
    void lift();

    tamo::JoystickReading stick; // always at rest
    bool pressed;
    int lastTouch;
    std::map<const BoardObject*, int> lastToggle;                       // switch -> tick
    using Sighting = std::pair<const BoardObject*, const BoardObject*>; // crate, switch
    std::map<Sighting, std::pair<int, int>> sightings; // -> need, since tick; keys only
    CrateRoutes routes;
    int snapshotTick;
    std::string snapshotPath;
};

#endif
