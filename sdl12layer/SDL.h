/* SPDX-License-Identifier: MIT
 *
 * The SDL 1.2 that the game is written for, as a thin layer over SDL2: the
 * calls the game makes and nothing else. SDL2 already has most of them with
 * the same names, arguments and pixel rules (blits, fills, colour keys,
 * events, the clock, SDL_image and SDL_mixer); this header adds the calls of
 * 1.2 that SDL2 dropped (the video mode, the flip, SDL_DisplayFormat, the
 * window-manager calls) and takes over the joystick, whose 1.2 form has no
 * hot-plugging. The surface rules are sdl12-compat's, so that the game draws
 * the same pixels here as on the desktop. */
#ifndef CARGOTTE_SDL12_LAYER_H
#define CARGOTTE_SDL12_LAYER_H

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1.2's flag for SDL_SetColorKey; SDL2 only asks whether it is non-zero. */
#define SDL_SRCCOLORKEY 0x00001000

/* Opens the window and returns the screen: a 16-bit (RGB565) surface of its
 * own for bitsPerPixel 16, the window's format otherwise. flags are ignored:
 * the game asks for a plain software surface. */
SDL_Surface* cargotte12_SetVideoMode(int width, int height, int bitsPerPixel, Uint32 flags);
/* Shows the screen in the window. In the browser it then waits for the
 * page's next frame (an animation frame, 60 a second at most), the only
 * place where the game lets the page run. */
int cargotte12_Flip(SDL_Surface* screen);
/* A copy of the surface in the screen's format, with its colour key; its
 * alpha channel is dropped. */
SDL_Surface* cargotte12_DisplayFormat(SDL_Surface* surface);
void cargotte12_WM_SetCaption(const char* title, const char* icon);
void cargotte12_WM_SetIcon(SDL_Surface* icon, Uint8* mask);

/* Joystick 0 as the game sees it: a handle that stays valid while pads come
 * and go. A pad that SDL2 knows as a game controller has its buttons in the
 * controller's order (A, B, X, Y, Back, Guide, Start, ...) and its left stick
 * as axes 0 and 1, as the desktop's game-controller mode gives them. */
SDL_Joystick* cargotte12_JoystickOpen(int index);
void cargotte12_JoystickClose(SDL_Joystick* joystick);
Sint16 cargotte12_JoystickGetAxis(SDL_Joystick* joystick, int axis);
Uint8 cargotte12_JoystickGetButton(SDL_Joystick* joystick, int button);
int cargotte12_JoystickNumButtons(SDL_Joystick* joystick);
/* SDL_GetTicks as the game's clock. In the browser a page that is hidden
 * draws no frames and its flip waits, maybe for minutes: the game's loop
 * would then catch up every tick of that time at once and the player would
 * come back to a game played without them. A wait longer than a quarter of
 * a second counts as one tick (10 ms) instead. Elsewhere it is SDL_GetTicks. */
Uint32 cargotte12_GetTicks(void);
/* SDL_Quit, and in the browser word to the page that the game has ended. */
void cargotte12_Quit(void);

/* The layer itself calls SDL2's functions of these names. */
#ifndef CARGOTTE_SDL12_LAYER_IMPLEMENTATION
#define SDL_SetVideoMode cargotte12_SetVideoMode
#define SDL_Flip cargotte12_Flip
#define SDL_DisplayFormat cargotte12_DisplayFormat
#define SDL_WM_SetCaption cargotte12_WM_SetCaption
#define SDL_WM_SetIcon cargotte12_WM_SetIcon
#define SDL_JoystickOpen cargotte12_JoystickOpen
#define SDL_JoystickClose cargotte12_JoystickClose
#define SDL_JoystickGetAxis cargotte12_JoystickGetAxis
#define SDL_JoystickGetButton cargotte12_JoystickGetButton
#define SDL_JoystickNumButtons cargotte12_JoystickNumButtons
#define SDL_Quit cargotte12_Quit
#ifdef __EMSCRIPTEN__
#define SDL_GetTicks cargotte12_GetTicks
#endif
#endif

#ifdef __cplusplus
}
#endif

#endif
