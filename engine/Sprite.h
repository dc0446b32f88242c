// SPDX-License-Identifier: MIT
#ifndef TAMO_SPRITE_H
#define TAMO_SPRITE_H

#include "Vector2f.h"

namespace tamo {

class Image;

// A picture placed on the screen: the image's origin point (pixels inside the
// image) is put on the position (screen pixels, truncated toward zero when
// drawn). A plain value; the image is borrowed from the ResourceManager and
// may be null, which draws nothing.
class Sprite {
public:
    Sprite();
    explicit Sprite(Image* image);
    virtual ~Sprite();

    void setImage(Image* image);
    Image* getImage() const;
    void setPosition(float x, float y);
    void setPosition(const Vector2f& position);
    const Vector2f& getPosition() const;
    Vector2f& getPosition();
    void setOrigin(float x, float y);
    const Vector2f& getOrigin() const;

protected:
    Vector2f position;
    Vector2f origin;
    Image* image; // not owned; may be null
};

} // namespace tamo

#endif
