/* SPDX-License-Identifier: MIT
 * The layer in a plain SDL2 window of the screen's own size. */
#include "Sdl12Platform.h"

SDL_Window* cargotte12_platformOpenWindow(const char* caption, int width, int height) {
    return SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            0);
}

int cargotte12_platformPresent(SDL_Window* window, SDL_Surface* screen) {
    SDL_Surface* windowSurface = SDL_GetWindowSurface(window);
    if (windowSurface == NULL || SDL_BlitSurface(screen, NULL, windowSurface, NULL) != 0) {
        return -1;
    }
    return SDL_UpdateWindowSurface(window);
}

Uint32 cargotte12_platformPausedMs(void) {
    return 0;
}

void cargotte12_platformQuit(void) {}
