// SPDX-License-Identifier: MIT
#ifndef KEYBOARDLAYOUT_H
#define KEYBOARDLAYOUT_H

#include "KeyPlace.h"

#include <cstddef>

// The on-screen keyboard's panel, in screen pixels of the fully shown
// panel: the text field's first glyph and the 29 keys in table order. Plain
// data with no SDL in it: the game's keyboard builds its keys from it, the
// media generator draws the panel's key caps and highlights to it, and the
// tests and scripts touch the keys it gives.
struct KeyboardLayout {
    static constexpr char BACKSPACE = 8;
    static constexpr char RETURN = 10;

    // The top-left corner of the typed text.
    static constexpr int TEXT_X = 18;
    static constexpr int TEXT_Y = 87;

    // Return comes before Space although it lies to its right: hit tests and
    // look-ups take the first match.
    static constexpr KeyPlace KEYS[] = {
        {'Q', 12, 120, KEY_NORMAL, "WQQA"},
        {'W', 42, 120, KEY_NORMAL, "EWQS"},
        {'E', 72, 120, KEY_NORMAL, "REWD"},
        {'R', 102, 120, KEY_NORMAL, "TREF"},
        {'T', 132, 120, KEY_NORMAL, "YTRG"},
        {'Y', 162, 120, KEY_NORMAL, "UYTH"},
        {'U', 192, 120, KEY_NORMAL, "IUYJ"},
        {'I', 222, 120, KEY_NORMAL, "OIUK"},
        {'O', 252, 120, KEY_NORMAL, "POIL"},
        {'P', 282, 120, KEY_NORMAL, "PPOL"},
        {'A', 27, 150, KEY_NORMAL, "SQAZ"},
        {'S', 57, 150, KEY_NORMAL, "DWAX"},
        {'D', 87, 150, KEY_NORMAL, "FESC"},
        {'F', 117, 150, KEY_NORMAL, "GRDV"},
        {'G', 147, 150, KEY_NORMAL, "HTFB"},
        {'H', 177, 150, KEY_NORMAL, "JYGN"},
        {'J', 207, 150, KEY_NORMAL, "KUHM"},
        {'K', 237, 150, KEY_NORMAL, "LIJM"},
        {'L', 267, 150, KEY_NORMAL, "LOK\b"},
        {'Z', 42, 180, KEY_NORMAL, "XAZ "},
        {'X', 72, 180, KEY_NORMAL, "CSZ "},
        {'C', 102, 180, KEY_NORMAL, "VDX "},
        {'V', 132, 180, KEY_NORMAL, "BFC "},
        {'B', 162, 180, KEY_NORMAL, "NGV "},
        {'N', 192, 180, KEY_NORMAL, "MHB "},
        {'M', 222, 180, KEY_NORMAL, "\bJN\n"},
        {BACKSPACE, 252, 180, KEY_BACKSPACE, "\bLM\n"},
        {RETURN, 237, 210, KEY_RETURN, "\n\b \n"},
        {' ', 57, 210, KEY_SPACE, "\nBZ "},
    };
    static constexpr size_t KEY_COUNT = sizeof(KEYS) / sizeof(KEYS[0]);

    // The first key that types the character, or null.
    static constexpr const KeyPlace* find(char character) {
        for (const KeyPlace& key : KEYS) {
            if (key.character == character) {
                return &key;
            }
        }
        return nullptr;
    }
};

#endif
