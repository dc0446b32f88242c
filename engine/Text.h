// SPDX-License-Identifier: MIT
#ifndef TEXT_H
#define TEXT_H

#include "Vector2f.h"

#include <string>

// Font sizes of Text.
enum {
    TEXT_SMALL = 0,  // advance: glyph width - 1
    TEXT_MEDIUM = 1, // advance: glyph width - 2
    TEXT_LARGE = 2,  // advance: glyph width - 3
};

// One line of bitmap-font text. Every glyph is its own picture in the media
// table, named after the character and the size ("A small", "7 medium");
// lower-case letters use the capitals, and a character without a glyph
// draws nothing and moves the pen back by the size's overlap. Owns its
// string and position; the glyph pictures belong to the ResourceManager and
// are looked up on every draw.
class Text {
public:
    // The size is stored unchecked.
    Text(const std::string& text, float x, float y, int size);
    virtual ~Text();

    void setString(const std::string& text);
    const std::string& getString() const;
    void setPosition(float x, float y);
    void setPosition(const tamo::Vector2f& position);
    const tamo::Vector2f& getPosition() const;
    // Only 0, 1 and 2 are taken; anything else keeps the old size.
    void setSize(int size);
    int getSize() const;
    // Draws onto the Application's window, top-left of the first glyph on
    // the position.
    void draw() const;
    // The sum of the advances, in pixels.
    int getWidth() const;

private:
    std::string text;
    tamo::Vector2f position; // screen pixels
    int size;
};

#endif
