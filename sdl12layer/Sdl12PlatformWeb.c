/* SPDX-License-Identifier: MIT
 * The layer in the browser: the flip is where the page gets its turn. */
#include "Sdl12Platform.h"

#include <emscripten.h>

static Uint32 pausedMs; /* long waits for the page, left out of the clock */

/* How SDL widens each 5- and 6-bit level of the 16-bit screen to 8 bits, as
 * 0x00RRGGBB for levels 0 to 63 (red and blue only up to 31): SDL's own blit
 * of a ramp, so that the page widens the way the desktop's SDL does, whose
 * green is no plain formula. */
static Uint32 widening[64];
static int wideningKnown;

static int learnWidening(void) {
    SDL_Surface* ramp = SDL_CreateRGBSurface(0, 64, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_Surface* wide = SDL_CreateRGBSurface(0, 64, 1, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    int ok = ramp != NULL && wide != NULL;
    if (ok) {
        Uint16* levels = (Uint16*)ramp->pixels;
        for (int i = 0; i < 64; ++i) {
            levels[i] = (Uint16)(((i & 31) << 11) | (i << 5) | (i & 31));
        }
        ok = SDL_BlitSurface(ramp, NULL, wide, NULL) == 0;
    }
    if (ok) {
        SDL_memcpy(widening, wide->pixels, sizeof widening);
    }
    SDL_FreeSurface(ramp);
    SDL_FreeSurface(wide);
    return ok;
}

/* The page's presenter (web/page/present.js): the 16-bit screen straight
 * from the game's memory onto a WebGL canvas. 0 where the page has none, or
 * no WebGL: the frame then goes SDL's own way, through a 2D canvas. */
EM_JS(int, cargotteShowFrame,
      (const void* pixels, int pitch, int width, int height, const Uint32* widening), {
          return Module.cargottePresent
                     ? Module.cargottePresent(pixels, pitch, width, height, widening)
                     : 0;
      });

/* The page's hook: it waits for the next frame it draws (or, under test,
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

static int presentThroughSdl(SDL_Window* window, SDL_Surface* screen) {
    SDL_Surface* windowSurface = SDL_GetWindowSurface(window);
    if (windowSurface == NULL || SDL_BlitSurface(screen, NULL, windowSurface, NULL) != 0) {
        return -1;
    }
    SDL_UpdateWindowSurface(window);
    return 0;
}

int cargotte12_platformPresent(SDL_Window* window, SDL_Surface* screen) {
    if (!wideningKnown) {
        wideningKnown = learnWidening();
    }
    const int shown = wideningKnown && cargotteShowFrame(screen->pixels, screen->pitch, screen->w,
                                                         screen->h, widening);
    if (!shown && presentThroughSdl(window, screen) != 0) {
        return -1;
    }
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
