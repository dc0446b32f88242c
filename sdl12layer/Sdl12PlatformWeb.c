/* SPDX-License-Identifier: MIT
 * The layer in the browser: the flip is where the page gets its turn. */
#include "Sdl12Platform.h"

#include <emscripten.h>

static Uint32 pausedMs; /* long waits for the page, left out of the clock */

/* The page's hook: it waits for the next animation frame (or, under test,
 * for the test's go-ahead) and keeps its own figures. */
EM_ASYNC_JS(void, cargotteWaitForNextFrame, (const void* pixels, int pitch, int width, int height),
            {
                if (Module.cargotteFrame) {
                    await Module.cargotteFrame(pixels, pitch, width, height);
                } else {
                    await new Promise(function(resolve) { requestAnimationFrame(resolve); });
                }
            });

SDL_Window* cargotte12_platformOpenWindow(const char* caption, int width, int height) {
    return SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            0);
}

int cargotte12_platformPresent(SDL_Window* window, SDL_Surface* screen) {
    SDL_Surface* windowSurface = SDL_GetWindowSurface(window);
    if (windowSurface == NULL || SDL_BlitSurface(screen, NULL, windowSurface, NULL) != 0) {
        return -1;
    }
    SDL_UpdateWindowSurface(window);
    /* The game's loop never returns: this is where the page gets its turn. */
    const Uint32 before = SDL_GetTicks();
    cargotteWaitForNextFrame(screen->pixels, screen->pitch, screen->w, screen->h);
    const Uint32 waited = SDL_GetTicks() - before;
    if (waited > 250) {
        pausedMs += waited - 10;
    }
    return 0;
}

Uint32 cargotte12_platformPausedMs(void) {
    return pausedMs;
}

void cargotte12_platformQuit(void) {
    /* The game's loop has ended (Quit in the credits): the page offers a
     * new game, as a player expects of a page. */
    EM_ASM({
        if (Module.cargotteEnded) {
            Module.cargotteEnded();
        }
    });
}
