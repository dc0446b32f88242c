// SPDX-License-Identifier: MIT
#ifndef TAMO_RENDERWINDOW_H
#define TAMO_RENDERWINDOW_H

#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;
struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;

namespace tamo {

class Sprite;

// Owns SDL's start and shutdown, the audio device, the video surface and the
// first joystick, and holds the input snapshot that scenes read. Not
// copyable: there is one window, held by the Application.
class RenderWindow {
public:
    RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;
    virtual ~RenderWindow();

    // Starts SDL (video, audio, joystick), opens the mixer (22050 Hz, signed
    // 16-bit, mono), the video mode and the first joystick if there is one.
    // On failure prints the failed step's line on stderr, undoes what was
    // started and returns false.
    bool open(int width, int height, int bitsPerPixel, const std::string& caption);
    // The window manager's icon for the next open(): the bytes of a PNG file,
    // borrowed, which must stay valid until then (static data, usually).
    // Null, or bytes that do not decode, give no icon; open() never fails
    // for it.
    void setIcon(const unsigned char* png, std::size_t size);
    bool isOpen() const;
    // Closes joystick, audio and SDL; nothing on a closed window.
    void close();

    // Fills the screen with a colour given as 8-bit components.
    void clear(int red, int green, int blue);
    // Blits the sprite's image with its origin on its position; a sprite with
    // no image, or an empty image, draws nothing.
    void draw(const Sprite& sprite);
    void flip();

    // The input snapshot. Pointer values come from the mouse (touch screen)
    // events of the current tick; the button word is the one sampled at the
    // end of the previous tick.
    float getPointerX() const;
    float getPointerY() const;
    bool isPointerDown() const;
    // True when the button word and the mask share a set bit.
    bool isButtonDown(uint16_t mask) const;

    // Written by the Application's event polling and joystick sampling.
    void setPointerPosition(float x, float y);
    void setPointerDown(bool down);
    void setButtons(uint16_t buttons);

    // The open joystick, or null. Borrowed: the window keeps ownership.
    SDL_Joystick* getJoystick() const;
    // The video surface, or null while closed. Borrowed.
    SDL_Surface* getScreen() const;

private:
    float pointerX;
    float pointerY;
    bool pointerDown;
    uint16_t buttons;             // INPUT_ bits; the top one, INPUT_BUTTON9, too
    SDL_Joystick* joystick;       // owned; null when none is open
    SDL_Surface* screen;          // SDL's video surface; null while closed
    const unsigned char* iconPng; // borrowed; null for no icon
    std::size_t iconSize;         // bytes at iconPng
};

} // namespace tamo

#endif
