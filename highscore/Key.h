// SPDX-License-Identifier: MIT
#ifndef KEY_H
#define KEY_H

#include "KeyPlace.h"
#include "Vector2f.h"

#include <string>

// One key of the on-screen keyboard: its rectangle on the fully shown panel
// (screen pixels), the character it types and the characters of the keys a
// stick push selects from it. A plain value that needs no SDL.
class Key {
public:
    // neighbours: the characters of the keys to the right, up, left and down,
    // in that order (the bit numbers of INPUT_RIGHT, _UP, _LEFT, _DOWN); a key
    // with no neighbour in a direction names itself. The size is the one
    // KeyPlace gives the type.
    Key(char character, float x, float y, unsigned type, const std::string& neighbours);
    virtual ~Key();

    // True inside the rectangle; the right and bottom edges are outside.
    bool contains(const tamo::Vector2f& point) const;
    tamo::Vector2f getPosition() const;
    tamo::Vector2f getSize() const;
    // 'A' to 'Z', blank, backspace (8) or return (10).
    char getCharacter() const;
    unsigned getType() const;
    // The neighbour's character in that direction; 0 outside 0 to 3.
    char getNeighbour(int direction) const;
    // The highlight picture's name for the key's type.
    std::string getHighlightImageName() const;

private:
    tamo::Vector2f position; // top-left, pixels, panel fully shown
    tamo::Vector2f size;     // pixels
    char character;
    unsigned type;
    std::string neighbours; // right, up, left, down
};

#endif
