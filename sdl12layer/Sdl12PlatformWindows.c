/* SPDX-License-Identifier: MIT
 * The layer on Windows: a window scaled by the largest whole factor that
 * fits the desktop's work area, its pixels enlarged nearest-neighbour by an
 * SDL2 renderer. The renderer's logical size maps the mouse back to the
 * game's own pixels, so the game sees the 320 × 240 screen it draws. */
#include "Sdl12Platform.h"

static SDL_Renderer* renderer;
static SDL_Texture* texture;

/* The largest whole factor at which width × height, with the window's
 * frame, fits the area; at least 1. */
static int fittingScale(const SDL_Rect* area, int width, int height, int top, int left, int bottom,
                        int right) {
    int scale = 1;
    while ((scale + 1) * width + left + right <= area->w &&
           (scale + 1) * height + top + bottom <= area->h) {
        ++scale;
    }
    return scale;
}

SDL_Window* cargotte12_platformOpenWindow(const char* caption, int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Window* window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_HIDDEN);
    if (window == NULL) {
        return NULL;
    }
    SDL_Rect area;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &area) == 0) {
        int top = 0, left = 0, bottom = 0, right = 0;
        SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
        const int scale = fittingScale(&area, width, height, top, left, bottom, right);
        SDL_SetWindowSize(window, scale * width, scale * height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == NULL) {
        SDL_DestroyWindow(window);
        return NULL;
    }
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    if (texture == NULL) {
        SDL_DestroyRenderer(renderer);
        renderer = NULL;
        SDL_DestroyWindow(window);
        return NULL;
    }
    SDL_ShowWindow(window);
    return window;
}

int cargotte12_platformPresent(SDL_Window* window, SDL_Surface* screen) {
    (void)window;
    if (renderer == NULL || texture == NULL ||
        SDL_UpdateTexture(texture, NULL, screen->pixels, screen->pitch) != 0) {
        return -1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    if (SDL_RenderClear(renderer) != 0 || SDL_RenderCopy(renderer, texture, NULL, NULL) != 0) {
        return -1;
    }
    SDL_RenderPresent(renderer);
    return 0;
}

Uint32 cargotte12_platformPausedMs(void) {
    return 0;
}

void cargotte12_platformQuit(void) {
    /* SDL_Quit has destroyed them with the window. */
    texture = NULL;
    renderer = NULL;
}
