/* SPDX-License-Identifier: MIT
 * SDL_image 1.2's calls, which SDL2_image has under the same names. */
#ifndef CARGOTTE_SDL12_LAYER_IMAGE_H
#define CARGOTTE_SDL12_LAYER_IMAGE_H
#include "SDL.h"
#include <SDL2/SDL_image.h>
#endif
