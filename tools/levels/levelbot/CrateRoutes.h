// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_CRATEROUTES_H
#define TOOLS_LEVELBOT_CRATEROUTES_H

#include <map>
#include <utility>
#include <vector>

class BeltMap;
class BoardObject;
class SceneGame;

// What a player who watches the board knows of the crates that are out:
// which of them stand still and since when, and the way each one takes to a
// gate of its colour, with when it meets each switch on it and which way it
// needs that switch. Both the level bot and the human players plan by it.
//
// Keeps the crates it saw last as keys only (never dereferenced once gone);
// the game and the map are borrowed for each call.
class CrateRoutes {
public:
    struct Arrival {
        float eta;                // game updates until the crate reaches the switch
        const BoardObject* crate; // borrowed from the game
        int want;                 // state it needs: 1 true, 0 false, -1 either
        bool recovers;            // it can still reach its gate the other way
        bool standing;            // it waits on the switch itself, seen long enough
    };
    // Each switch a crate will meet, with its arrivals soonest first.
    using Queues = std::map<const BoardObject*, std::vector<Arrival>>;

    CrateRoutes();
    virtual ~CrateRoutes();

    // Forgets every crate, for a new level.
    void clear();
    // Looks at the board: a crate that moved since the last look, or is new,
    // starts standing now; crates gone from the board are forgotten.
    void look(const SceneGame& game);
    // The crate has stood where it is for at least `ticks` game ticks by now.
    bool hasStood(const BoardObject* crate, int now, int ticks) const;

    // Every crate's way, each switch on it set the way the crate needs (or
    // left as it is where either way does), up to 200 cells or 6000 updates
    // ahead. The speed gains `gain` an update (0: the speed stays); a crate
    // on its switch's cell counts as standing once it has stood `standTicks`.
    Queues arrivals(const SceneGame& game, const BeltMap& map, float gain, int standTicks) const;

private:
    std::map<const BoardObject*, std::pair<float, float>> lastSeen; // crate -> position
    std::map<const BoardObject*, int> standingSince;                // crate -> tick
};

#endif
