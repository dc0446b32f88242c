// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_LEVELRUN_H
#define TOOLS_LEVELBOT_LEVELRUN_H

#include "BotRun.h"

class SceneGame;

// What every player of the bot does the same way around its own decisions:
// the headless window, a level entered as the menu enters it, touches pushed
// as SDL delivers a player's, and the outcome read back from the scene. Holds
// nothing: the Application, its scenes and the message queue are the game's
// own singletons.
class LevelRun {
public:
    // Opens the window the game scene draws into, with the dummy video and
    // audio drivers unless the caller chose others; an open window is kept.
    static void openWindow();
    // Empties the message channels, so that nothing of one level is carried
    // into the next.
    static void drainMessages();
    // srand(seed), then level `level` with a score of 0, as Play starts it.
    // The scene's tiles are empty when the level could not be read.
    static SceneGame& start(int level, unsigned seed);
    // The outcome so far: ended, won, score, lives, ticks and sound counts.
    static void finish(const SceneGame& game, BotRun& run);
    // A finger put down at game pixel (x, y): a motion there, then a press.
    static void pushPress(float x, float y);
    // The finger lifted where it is.
    static void pushRelease();
};

#endif
