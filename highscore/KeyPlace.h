// SPDX-License-Identifier: MIT
#ifndef KEYPLACE_H
#define KEYPLACE_H

// Types of key; each fixes the key's size and its highlight picture.
enum {
    KEY_NORMAL = 0,    // a letter
    KEY_BACKSPACE = 1, // DEL
    KEY_RETURN = 2,    // OK
    KEY_SPACE = 3,     // the space bar
};

// Where one key of the on-screen keyboard lies and what it does: its
// top-left corner on the fully shown panel (screen pixels), its type, the
// character it types ('A' to 'Z', blank, backspace 8 or return 10) and the
// characters of the keys a stick push right, up, left and down selects from
// it (a key with no neighbour in a direction names itself). Plain data with
// no SDL in it.
struct KeyPlace {
    char character;
    int x;
    int y;
    unsigned type;
    const char* neighbours;

    // Every key is this tall; its width follows from its type, and an
    // unknown type gets the width of KEY_NORMAL.
    static constexpr int HEIGHT = 28;
    static constexpr int widthOf(unsigned type) {
        return type == KEY_BACKSPACE ? 50 : type == KEY_RETURN ? 73 : type == KEY_SPACE ? 178 : 28;
    }
    constexpr int width() const { return widthOf(type); }
};

#endif
