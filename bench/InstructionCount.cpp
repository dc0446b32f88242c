// SPDX-License-Identifier: MIT
// Instructions, not seconds: the cost of a game tick and of a draw pass of
// the busiest full board, counted under callgrind so that the figure does not
// depend on the machine's clock, load or caches. Only the two functions below
// are counted (callgrind's --toggle-collect); everything around them, the
// start-up and the refills of the board, is not.
//
//   valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect=cargotte_counted_tick ./bench/cargotte-instruction-count
//
// bench/count-instructions.sh runs it that way, once per function, and
// prints the figures per tick, per draw and per blit-and-flip floor.
#include "Application.h"
#include "FullBoard.h"
#include "Random.h"
#include "game/GameWindow.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>

// Kept out of line with C names, so that callgrind finds them by name.
extern "C" __attribute__((noinline)) void cargotte_counted_tick() {
    tamo::Application::getInstance()->runTick();
}
extern "C" __attribute__((noinline)) void cargotte_counted_draw() {
    tamo::Application::getInstance()->drawFrame();
}
// The draw pass's floor: one full-screen 16-bit blit and the flip, which on a
// desktop goes through sdl12-compat into SDL 2.
extern "C" __attribute__((noinline)) void cargotte_counted_flip(SDL_Surface* picture) {
    SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_BlitSurface(picture, nullptr, screen, nullptr);
    SDL_Flip(screen);
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int draws = argc > 2 ? std::atoi(argv[2]) : 200;
    if (ticks <= 0 || draws <= 0) {
        std::fprintf(stderr, "usage: cargotte-instruction-count [TICKS [DRAWS]]\n");
        return 2;
    }
    tamo::Application* app = tamo::Application::getInstance();
    if (!GameWindow::open(*app)) {
        std::fprintf(stderr, "instruction-count: the window did not open\n");
        return 1;
    }
    app->setUpdateRate(100.0f);
    tamo::srand(1);
    app->start();
    FullBoard board;
    board.findBusiestLevel();
    board.enter();
    // First draws fill caches of pictures and text: not what a game second costs.
    for (int i = 0; i < 10; ++i) {
        app->runTick();
        app->drawFrame();
    }
    for (int i = 0; i < ticks; ++i) {
        if (board.wantsRefill()) {
            board.enter();
        }
        cargotte_counted_tick();
    }
    board.enter();
    app->runTick();
    app->drawFrame();
    for (int i = 0; i < draws; ++i) {
        if (board.wantsRefill()) {
            board.enter();
        }
        cargotte_counted_draw();
        app->runTick(); // the board moves on between two draws, as in play
    }
    SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_Surface* picture =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, screen->format->Rmask,
                             screen->format->Gmask, screen->format->Bmask, screen->format->Amask);
    SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 40, 90, 160));
    for (int i = 0; i < draws; ++i) {
        cargotte_counted_flip(picture);
    }
    SDL_FreeSurface(picture);
    std::printf("level %d (%d board objects), %zu crates on the full board; "
                "%d ticks, %d draws\n",
                board.level, board.objects, board.crates, ticks, draws);
    app->getWindow().close();
    return 0;
}
