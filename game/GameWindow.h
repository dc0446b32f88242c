// SPDX-License-Identifier: MIT
#ifndef GAME_GAMEWINDOW_H
#define GAME_GAMEWINDOW_H

#include "Application.h"
#include "game/ScreenSize.h"

// The game's window as the player gets it: the screen's size, sixteen bits
// a pixel and the game's name in the title bar. The game's main opens it so,
// and so does everything else that runs the game as it runs: the tests, the
// level bot, the soak run and the benchmarks. Points at the application,
// owns nothing.
struct GameWindow {
    static constexpr int BITS_PER_PIXEL = 16;
    static constexpr const char* CAPTION = "Cargotte";

    // Opens the application's window (and its sound) for the game; true
    // when the window is open afterwards.
    static bool open(tamo::Application& app) {
        return app.init(ScreenSize::WIDTH, ScreenSize::HEIGHT, BITS_PER_PIXEL, CAPTION);
    }
};

#endif
