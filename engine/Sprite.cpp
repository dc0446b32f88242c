// SPDX-License-Identifier: MIT
#include "Sprite.h"

namespace tamo {

// Keeps the image pointer, position and origin for whoever draws the sprite; both vectors start at
// (0, 0).
Sprite::Sprite() : image(nullptr) {}

Sprite::Sprite(Image* image) : image(image) {}

Sprite::~Sprite() {}

void Sprite::setImage(Image* value) {
    image = value;
}

Image* Sprite::getImage() const {
    return image;
}

void Sprite::setPosition(float x, float y) {
    position = Vector2f(x, y);
}

void Sprite::setPosition(const Vector2f& value) {
    position = value;
}

const Vector2f& Sprite::getPosition() const {
    return position;
}

// Lets callers move the sprite in place, for instance with +=; the reference lasts only as long as
// the sprite.
Vector2f& Sprite::getPosition() {
    return position;
}

void Sprite::setOrigin(float x, float y) {
    origin = Vector2f(x, y);
}

const Vector2f& Sprite::getOrigin() const {
    return origin;
}

} // namespace tamo
