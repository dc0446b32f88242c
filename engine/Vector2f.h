// SPDX-License-Identifier: MIT
#ifndef TAMO_VECTOR2F_H
#define TAMO_VECTOR2F_H

namespace tamo {

// A 2-D vector of 32-bit floats: screen positions in pixels, board positions
// and directions in cells. Any pair of floats is valid; division by zero
// follows float arithmetic.
class Vector2f {
public:
    Vector2f();
    Vector2f(float x, float y);
    Vector2f(const Vector2f& other) = default;
    Vector2f& operator=(const Vector2f& other) = default;
    virtual ~Vector2f();

    float lengthSquared() const;
    float length() const;
    // Scales to length 1; a zero vector is left as it is.
    void normalize();
    float dot(const Vector2f& other) const;

    Vector2f& operator+=(const Vector2f& other);
    Vector2f& operator-=(const Vector2f& other);
    Vector2f& operator*=(float s);
    Vector2f& operator/=(float s);
    Vector2f operator+(const Vector2f& other) const;
    Vector2f operator-(const Vector2f& other) const;
    Vector2f operator*(float s) const;
    Vector2f operator/(float s) const;

    float x;
    float y;
};

} // namespace tamo

#endif
