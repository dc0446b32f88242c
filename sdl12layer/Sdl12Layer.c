/* SPDX-License-Identifier: MIT
 * The SDL 1.2 calls that SDL2 lacks, over SDL2 (see SDL.h). What differs
 * between the platforms the layer runs on is behind Sdl12Platform.h. */
#define CARGOTTE_SDL12_LAYER_IMPLEMENTATION
#include "SDL.h"
#include "Sdl12Platform.h"

static SDL_Window* window;
static SDL_Surface* screen; /* what the game draws on */
static int screenIsShadow;  /* screen is ours, not the window's surface */
static char caption[256] = "";
static SDL_Surface* pendingIcon; /* a copy, until the window exists */

SDL_Surface* cargotte12_SetVideoMode(int width, int height, int bitsPerPixel, Uint32 flags) {
    (void)flags;
    if (window == NULL) {
        window = cargotte12_platformOpenWindow(caption, width, height);
        if (window == NULL) {
            return NULL;
        }
        if (pendingIcon != NULL) {
            SDL_SetWindowIcon(window, pendingIcon);
        }
    }
    if (screenIsShadow && screen != NULL) {
        SDL_FreeSurface(screen);
    }
    screen = NULL;
    screenIsShadow = 0;
    if (bitsPerPixel == 16) {
        /* 1.2's 16-bit mode: RGB565, shown by the platform's present. */
        screen = SDL_CreateRGBSurface(0, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
        screenIsShadow = 1;
    } else {
        screen = SDL_GetWindowSurface(window);
    }
    if (screen != NULL) {
        SDL_FillRect(screen, NULL, 0);
    }
    return screen;
}

int cargotte12_Flip(SDL_Surface* target) {
    if (window == NULL || target != screen) {
        return -1;
    }
    if (!screenIsShadow) {
        return SDL_UpdateWindowSurface(window);
    }
    return cargotte12_platformPresent(window, screen);
}

SDL_Surface* cargotte12_DisplayFormat(SDL_Surface* surface) {
    if (surface == NULL || screen == NULL) {
        SDL_SetError("no video mode");
        return NULL;
    }
    /* As 1.2 and sdl12-compat do: the pixels are copied into the screen's
     * format as they are, never blended onto anything, and a colour key
     * comes along (mapped to the new format by SDL2). */
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface, &blend);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Surface* converted = SDL_ConvertSurface(surface, screen->format, 0);
    SDL_SetSurfaceBlendMode(surface, blend);
    if (converted != NULL) {
        SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
    }
    return converted;
}

void cargotte12_WM_SetCaption(const char* title, const char* icon) {
    (void)icon;
    SDL_strlcpy(caption, title != NULL ? title : "", sizeof caption);
    if (window != NULL) {
        SDL_SetWindowTitle(window, caption);
    }
}

void cargotte12_WM_SetIcon(SDL_Surface* icon, Uint8* mask) {
    (void)mask;
    if (window != NULL) {
        SDL_SetWindowIcon(window, icon);
        return;
    }
    if (pendingIcon != NULL) {
        SDL_FreeSurface(pendingIcon);
    }
    pendingIcon = icon != NULL ? SDL_DuplicateSurface(icon) : NULL;
}

/* Joystick 0. The handle is this one record; the device behind it is opened
 * when SDL2 reports it and dropped when it goes away. */
struct Pad {
    int index;
    SDL_Joystick* joystick;
    SDL_GameController* controller;
};
static struct Pad pad = {0, NULL, NULL};
static int padOpen;

static void refreshPad(void) {
    if (pad.joystick != NULL && !SDL_JoystickGetAttached(pad.joystick)) {
        if (pad.controller != NULL) {
            SDL_GameControllerClose(pad.controller);
        }
        SDL_JoystickClose(pad.joystick);
        pad.controller = NULL;
        pad.joystick = NULL;
    }
    if (pad.joystick == NULL && SDL_NumJoysticks() > pad.index) {
        if (SDL_IsGameController(pad.index)) {
            pad.controller = SDL_GameControllerOpen(pad.index);
            pad.joystick =
                pad.controller != NULL ? SDL_GameControllerGetJoystick(pad.controller) : NULL;
        }
        if (pad.joystick == NULL) {
            pad.joystick = SDL_JoystickOpen(pad.index);
        }
    }
}

SDL_Joystick* cargotte12_JoystickOpen(int index) {
    if (index != 0) {
        SDL_SetError("only joystick 0");
        return NULL;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    padOpen = 1;
    refreshPad();
    return (SDL_Joystick*)&pad;
}

void cargotte12_JoystickClose(SDL_Joystick* joystick) {
    if ((struct Pad*)joystick != &pad || !padOpen) {
        return;
    }
    if (pad.controller != NULL) {
        SDL_GameControllerClose(pad.controller);
    } else if (pad.joystick != NULL) {
        SDL_JoystickClose(pad.joystick);
    }
    pad.controller = NULL;
    pad.joystick = NULL;
    padOpen = 0;
}

Sint16 cargotte12_JoystickGetAxis(SDL_Joystick* joystick, int axis) {
    if ((struct Pad*)joystick != &pad || !padOpen) {
        return 0;
    }
    refreshPad();
    if (pad.controller != NULL) {
        if (axis == 0 || axis == 1) {
            return SDL_GameControllerGetAxis(pad.controller, axis == 0 ? SDL_CONTROLLER_AXIS_LEFTX
                                                                       : SDL_CONTROLLER_AXIS_LEFTY);
        }
        return 0;
    }
    return pad.joystick != NULL ? SDL_JoystickGetAxis(pad.joystick, axis) : 0;
}

Uint8 cargotte12_JoystickGetButton(SDL_Joystick* joystick, int button) {
    if ((struct Pad*)joystick != &pad || !padOpen) {
        return 0;
    }
    refreshPad();
    if (pad.controller != NULL) {
        if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) {
            return 0;
        }
        return SDL_GameControllerGetButton(pad.controller, (SDL_GameControllerButton)button);
    }
    return pad.joystick != NULL ? SDL_JoystickGetButton(pad.joystick, button) : 0;
}

int cargotte12_JoystickNumButtons(SDL_Joystick* joystick) {
    if ((struct Pad*)joystick != &pad || !padOpen) {
        return 0;
    }
    refreshPad();
    if (pad.controller != NULL) {
        return SDL_CONTROLLER_BUTTON_MAX;
    }
    /* Read before a pad is there: the game reads up to ten buttons. */
    return pad.joystick != NULL ? SDL_JoystickNumButtons(pad.joystick) : 10;
}

Uint32 cargotte12_GetTicks(void) {
    return SDL_GetTicks() - cargotte12_platformPausedMs();
}

void cargotte12_Quit(void) {
    SDL_Quit();
    window = NULL;
    screen = NULL;
    screenIsShadow = 0;
    cargotte12_platformQuit();
}
