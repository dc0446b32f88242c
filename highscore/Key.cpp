// SPDX-License-Identifier: MIT
#include "Key.h"

// Answers hit tests and neighbour look-ups for one key from values fixed at construction. The size
// comes from KeyPlace by type, so the touch area follows the type.
Key::Key(char character, float x, float y, unsigned type, const std::string& neighbours)
    : position(x, y),
      size(static_cast<float>(KeyPlace::widthOf(type)), static_cast<float>(KeyPlace::HEIGHT)),
      character(character), type(type), neighbours(neighbours) {}

Key::~Key() {}

bool Key::contains(const tamo::Vector2f& point) const {
    // Left and top edges count as inside, right and bottom do not: Q at x 12, 28 wide, takes 12 up
    // to but not including 40.
    const float dx = point.x - position.x;
    const float dy = point.y - position.y;
    return dx >= 0.0f && size.x > dx && dy >= 0.0f && size.y > dy;
}

tamo::Vector2f Key::getPosition() const {
    return position;
}

tamo::Vector2f Key::getSize() const {
    return size;
}

char Key::getCharacter() const {
    return character;
}

unsigned Key::getType() const {
    return type;
}

char Key::getNeighbour(int direction) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (direction < 0 || direction >= 4 || static_cast<size_t>(direction) >= neighbours.size()) {
        return 0;
    }
    return neighbours[direction];
}

std::string Key::getHighlightImageName() const {
    switch (type) {
    case KEY_BACKSPACE:
        return "key backspace selected";
    case KEY_RETURN:
        return "key return selected";
    case KEY_SPACE:
        return "key space selected";
    default:
        return "key normal selected";
    }
}
