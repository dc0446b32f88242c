// SPDX-License-Identifier: MIT
#include "RenderWindow.h"

#include "Image.h"
#include "Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <climits>
#include <iostream>

namespace tamo {

// Brings up SDL, the mixer and the video mode in that order, then draws sprites onto the video
// surface and shows the result with flip. A non-null screen is what marks the window as open, and
// clear, draw, flip and close do nothing without it. The pointer and button fields are plain
// storage: the setters write them, the getters read them, and no device is polled here.
RenderWindow::RenderWindow()
    : pointerX(0.0f), pointerY(0.0f), pointerDown(false), buttons(0), joystick(nullptr),
      screen(nullptr), iconPng(nullptr), iconSize(0) {}

RenderWindow::~RenderWindow() {
    if (isOpen()) {
        SDL_Quit();
    }
}

bool RenderWindow::open(int width, int height, int bitsPerPixel, const std::string& caption) {
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
        std::cerr << "Failed to initialize SDL" << std::endl;
        return false;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16, 1, 512) != 0) {
        std::cerr << "Failed to open audio" << std::endl;
        SDL_Quit();
        return false;
    }
    // SDL gives a window its icon when it creates it, so this comes before
    // the video mode; the surface is kept until then.
    SDL_Surface* icon = nullptr;
    // The size goes to SDL as an int, so a larger one is treated as no icon.
    if (iconPng != nullptr && iconSize > 0 && iconSize <= INT_MAX) {
        SDL_RWops* bytes = SDL_RWFromConstMem(iconPng, static_cast<int>(iconSize));
        // The 1 makes the loader close the stream itself, even when decoding fails.
        icon = bytes != nullptr ? IMG_Load_RW(bytes, 1) : nullptr;
        if (icon != nullptr) {
            SDL_WM_SetIcon(icon, nullptr);
        }
    }
    // This surface belongs to SDL and goes with SDL_Quit, so it is never freed here.
    screen = SDL_SetVideoMode(width, height, bitsPerPixel, 0);
    if (icon != nullptr) {
        SDL_FreeSurface(icon);
    }
    if (screen == nullptr) {
        std::cerr << "Failed to open screen buffer" << std::endl;
        // The mixer's device runs on SDL's audio, so it closes before SDL shuts down.
        Mix_CloseAudio();
        SDL_Quit();
        return false;
    }
    // The video surface comes with whatever its memory held; without
    // pictures nothing paints over it, so it starts black.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_ShowCursor(0);
    SDL_WM_SetCaption(caption.c_str(), nullptr);
    // Null when there is no joystick, which does not make open fail.
    joystick = SDL_JoystickOpen(0);
    SDL_JoystickEventState(SDL_ENABLE);
    buttons = 0;
    return true;
}

void RenderWindow::setIcon(const unsigned char* png, std::size_t size) {
    iconPng = png;
    iconSize = size;
}

bool RenderWindow::isOpen() const {
    return screen != nullptr;
}

void RenderWindow::close() {
    if (!isOpen()) {
        return;
    }
    if (joystick != nullptr) {
        SDL_JoystickClose(joystick);
    }
    Mix_CloseAudio();
    SDL_Quit();
    // Both pointers are dead after SDL_Quit. Clearing them makes isOpen false, so a second close
    // or the destructor does not shut SDL down again.
    joystick = nullptr;
    screen = nullptr;
}

void RenderWindow::clear(int red, int green, int blue) {
    if (!isOpen()) {
        return;
    }
    SDL_FillRect(screen, nullptr,
                 SDL_MapRGB(screen->format, static_cast<Uint8>(red), static_cast<Uint8>(green),
                            static_cast<Uint8>(blue)));
}

void RenderWindow::draw(const Sprite& sprite) {
    const Image* image = sprite.getImage();
    if (image == nullptr || !isOpen()) {
        return;
    }
    const Vector2f& position = sprite.getPosition();
    const Vector2f& origin = sprite.getOrigin();
    SDL_Rect destination;
    // The cast drops the fraction toward zero: position 10.5 with origin 2 lands on 8, and a
    // difference of -0.5 lands on 0. Negative results are fine, as SDL clips to the screen.
    destination.x = static_cast<Sint16>(static_cast<int>(position.x - origin.x));
    destination.y = static_cast<Sint16>(static_cast<int>(position.y - origin.y));
    destination.w = static_cast<Uint16>(image->getWidth());
    destination.h = static_cast<Uint16>(image->getHeight());
    // The null rectangle takes the whole image. An empty image passes a null surface, which SDL
    // refuses with an error code that is ignored here.
    SDL_UpperBlit(image->getSurface(), nullptr, screen, &destination);
}

void RenderWindow::flip() {
    if (isOpen()) {
        // Drawing need not be visible before this call.
        SDL_Flip(screen);
    }
}

float RenderWindow::getPointerX() const {
    return pointerX;
}

float RenderWindow::getPointerY() const {
    return pointerY;
}

bool RenderWindow::isPointerDown() const {
    return pointerDown;
}

bool RenderWindow::isButtonDown(uint16_t mask) const {
    // One shared bit is enough: a mask of right and up (0x0003) is true with only up held.
    return (buttons & mask) != 0;
}

void RenderWindow::setPointerPosition(float x, float y) {
    pointerX = x;
    pointerY = y;
}

void RenderWindow::setPointerDown(bool down) {
    pointerDown = down;
}

void RenderWindow::setButtons(uint16_t word) {
    buttons = word;
}

SDL_Joystick* RenderWindow::getJoystick() const {
    return joystick;
}

SDL_Surface* RenderWindow::getScreen() const {
    return screen;
}

} // namespace tamo
