// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_PLAYERMODEL_H
#define TOOLS_LEVELBOT_PLAYERMODEL_H

#include <string>

// How quick and how steady one kind of human player is: what HumanPlayer
// plays by. Times are in milliseconds; the game ticks every 10 ms.
struct PlayerModel {
    std::string name;   // as the table and the command line call it
    bool stick = false; // the stick cursor and button 2 instead of touches
    int reactionMs = 250;
    // Moving the finger d pixels: reachBaseMs + reachBitMs × log2(1 + d ÷ 20).
    int reachBaseMs = 100;
    int reachBitMs = 150;
    int pressMs = 80; // from press to release

    static PlayerModel finger() {
        PlayerModel m;
        m.name = "finger";
        return m;
    }
    static PlayerModel slowFinger() {
        PlayerModel m;
        m.name = "slow";
        m.reactionMs = 450;
        m.reachBitMs = 250;
        return m;
    }
    static PlayerModel stickPlayer() {
        PlayerModel m;
        m.name = "stick";
        m.stick = true;
        return m;
    }
};

#endif
