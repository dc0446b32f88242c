/* SPDX-License-Identifier: MIT
 *
 * What the SDL 1.2 layer leaves to the platform it runs on: how the window
 * opens, how a 16-bit screen reaches it, the time a platform keeps out of the
 * game's clock, and what happens once the game has quit. One file a platform
 * defines these: Sdl12PlatformSdl2.c for a plain SDL2 window (the desktop
 * frame test), Sdl12PlatformWeb.c for the browser. The layer owns the window
 * and the screen; the platform only points at them. */
#ifndef CARGOTTE_SDL12_PLATFORM_H
#define CARGOTTE_SDL12_PLATFORM_H

#include <SDL2/SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The game's window for a width × height screen, or NULL with SDL's error. */
SDL_Window* cargotte12_platformOpenWindow(const char* caption, int width, int height);
/* Shows the 16-bit screen in the window: 0, or -1 with SDL's error. */
int cargotte12_platformPresent(SDL_Window* window, SDL_Surface* screen);
/* Milliseconds the platform has kept out of the game's clock so far. */
Uint32 cargotte12_platformPausedMs(void);
/* After SDL_Quit: the game's loop has ended. */
void cargotte12_platformQuit(void);

#ifdef __cplusplus
}
#endif

#endif
