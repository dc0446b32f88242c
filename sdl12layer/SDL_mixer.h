/* SPDX-License-Identifier: MIT
 * SDL_mixer 1.2's calls, which SDL2_mixer has under the same names. */
#ifndef CARGOTTE_SDL12_LAYER_MIXER_H
#define CARGOTTE_SDL12_LAYER_MIXER_H
#include "SDL.h"
#include <SDL2/SDL_mixer.h>
#endif
