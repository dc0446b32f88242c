// SPDX-License-Identifier: MIT
#ifndef KEYBOARD_H
#define KEYBOARD_H

#include "Key.h"
#include "Sound.h"
#include "Sprite.h"
#include "Text.h"

#include <string>
#include <vector>

// The on-screen keyboard for typing a name with the stick and buttons or by
// touch: 29 keys, a text field, a slide in from the bottom edge. Owns its
// keys (values that never move after construction, so `selected` may point
// at one) and its text; the pictures and the click belong to the
// ResourceManager, which must be usable (window open) when the keyboard is
// constructed. Reads input from the Application's window in update.
// Every action takes one press: nothing repeats while held, and an input
// already held at construction does nothing until released.
class Keyboard {
public:
    explicit Keyboard(int maxLength);
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;
    virtual ~Keyboard();

    // Start sliding in or out from wherever the panel is now.
    void show();
    void hide();
    bool isShown() const;
    // True from the first typed return on.
    bool isDone() const;

    // At most maxLength characters of the typed text.
    std::string getText() const;
    // The whole text, which is one character too long for ten updates after
    // a character was typed into a full text.
    const std::string& getFullText() const;
    void setText(const std::string& text);
    // One key press: backspace (8) drops the last character (nothing on an
    // empty text), return (10) sets done, anything else is appended. Always
    // clicks.
    void typeCharacter(char c);

    // The first key whose rectangle (panel fully shown, screen pixels)
    // holds the point, or null. Borrowed from the keyboard.
    const Key* findKeyAt(const tamo::Vector2f& point) const;
    // The key a stick push in direction (0 right, 1 up, 2 left, 3 down)
    // selects from the selected key, Q when nothing is selected; null for a
    // direction outside 0 to 3.
    const Key* findNeighbour(int direction) const;

    // Once per fixed update: slide, cut-back, touch, stick, buttons.
    void update();
    // Once per draw pass; nothing while the panel is below the screen.
    void draw();

    // In table order. Borrowed from the keyboard.
    const std::vector<Key>& getKeys() const;
    // The key carrying the highlight, or null.
    const Key* getSelected() const;
    // Vertical slide in pixels added to every y when drawn: 0 fully shown,
    // the screen height fully hidden.
    float getOffset() const;

private:
    void select(const Key* key);
    // Updates before an over-long text is cut back.
    static const int CUT_DELAY = 10;

    std::string text;
    int maxLength;
    Text textField;
    std::vector<Key> keys;
    const Key* selected; // one of keys, or null
    tamo::Sprite highlight;
    tamo::Sound click;
    float offset; // pixels
    bool shown;
    bool done;
    int cutDelay; // updates
    bool buttonLatch;
    bool pointerLatch;
};

#endif
