// SPDX-License-Identifier: MIT
#include "Text.h"

#include "Application.h"
#include "Image.h"
#include "ResourceManager.h"
#include "Sprite.h"

namespace {

// Lays out text by turning each character and the size into an image name, fetching that picture
// from the ResourceManager and moving a pen by its width less an overlap. draw and getWidth repeat
// the same pen arithmetic, so they must change together. An out-of-range size finds only "dummy"
// and leaves the pen at 0.
const char* const SUFFIXES[] = {"small", "medium", "large"};

tamo::Image& glyph(char c, int size) {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 32);
    }
    std::string name(1, c);
    name += ' ';
    if (size >= 0 && size <= 2) {
        name += SUFFIXES[size];
    }
    return tamo::ResourceManager::getInstance()->getImage(name);
}

int overlap(int size) {
    return (size >= 0 && size <= 2) ? size + 1 : 0;
}

} // namespace

Text::Text(const std::string& text, float x, float y, int size)
    : text(text), position(x, y), size(size) {}

Text::~Text() {}

void Text::setString(const std::string& value) {
    text = value;
}

const std::string& Text::getString() const {
    return text;
}

void Text::setPosition(float x, float y) {
    position = tamo::Vector2f(x, y);
}

void Text::setPosition(const tamo::Vector2f& value) {
    position = value;
}

const tamo::Vector2f& Text::getPosition() const {
    return position;
}

void Text::setSize(int value) {
    // The cast turns a negative value into a huge one, so one comparison rejects both ends.
    if (static_cast<unsigned>(value) <= 2) {
        size = value;
    }
}

int Text::getSize() const {
    return size;
}

void Text::draw() const {
    tamo::RenderWindow& window = tamo::Application::getInstance()->getWindow();
    int pen = 0;
    for (char c : text) {
        tamo::Image& image = glyph(c, size);
        tamo::Sprite sprite(&image);
        sprite.setPosition(position.x + static_cast<float>(pen), position.y);
        window.draw(sprite);
        if (overlap(size) > 0) {
            pen += image.getWidth() - overlap(size);
        }
    }
}

// Medium glyphs 10 and 8 pixels wide give 8 + 6 = 14, though the last one's right edge reaches 16.
int Text::getWidth() const {
    int pen = 0;
    for (char c : text) {
        if (overlap(size) > 0) {
            pen += glyph(c, size).getWidth() - overlap(size);
        }
    }
    return pen;
}
