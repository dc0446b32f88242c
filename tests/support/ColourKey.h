// SPDX-License-Identifier: MIT
#ifndef TESTS_COLOURKEY_H
#define TESTS_COLOURKEY_H

#include <SDL.h>

// A surface's colour key: SDL 1.2 keeps it in the pixel format, the SDL 1.2
// layer over SDL2 (the browser's and Windows' game) in the surface.
inline Uint32 colourKeyOf(const SDL_Surface* surface) {
#ifdef CARGOTTE_SDL12_LAYER_H
    Uint32 key = 0;
    SDL_GetColorKey(const_cast<SDL_Surface*>(surface), &key);
    return key;
#else
    return surface->format->colorkey;
#endif
}

inline bool hasColourKey(const SDL_Surface* surface) {
#ifdef CARGOTTE_SDL12_LAYER_H
    return SDL_HasColorKey(const_cast<SDL_Surface*>(surface)) == SDL_TRUE;
#else
    return (surface->flags & SDL_SRCCOLORKEY) != 0;
#endif
}

#endif
