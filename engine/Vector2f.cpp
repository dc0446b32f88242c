// SPDX-License-Identifier: MIT
#include "Vector2f.h"

#include <cmath>

namespace tamo {

// Implements two-float vector arithmetic in which the plain operators rest on the compound ones:
// each copies this vector, applies the compound form to the copy and returns it, leaving both
// operands unchanged.
Vector2f::Vector2f() : x(0.0f), y(0.0f) {}

Vector2f::Vector2f(float x, float y) : x(x), y(y) {}

Vector2f::~Vector2f() {}

float Vector2f::lengthSquared() const {
    return x * x + y * y;
}

float Vector2f::length() const {
    return sqrtf(lengthSquared());
}

void Vector2f::normalize() {
    const float len = length();
    // Dividing by a zero length would turn both parts into NaN. Otherwise (3, 4) has length 5 and
    // becomes (0.6, 0.8).
    if (len == 0.0f) {
        return;
    }
    x /= len;
    y /= len;
}

float Vector2f::dot(const Vector2f& other) const {
    return x * other.x + y * other.y;
}

Vector2f& Vector2f::operator+=(const Vector2f& other) {
    x += other.x;
    y += other.y;
    return *this;
}

Vector2f& Vector2f::operator-=(const Vector2f& other) {
    x -= other.x;
    y -= other.y;
    return *this;
}

// The factor is taken by value, so v *= v.x scales both parts by the old x.
Vector2f& Vector2f::operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
}

Vector2f& Vector2f::operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
}

Vector2f Vector2f::operator+(const Vector2f& other) const {
    Vector2f r(*this);
    r += other;
    return r;
}

Vector2f Vector2f::operator-(const Vector2f& other) const {
    Vector2f r(*this);
    r -= other;
    return r;
}

Vector2f Vector2f::operator*(float s) const {
    Vector2f r(*this);
    r *= s;
    return r;
}

Vector2f Vector2f::operator/(float s) const {
    Vector2f r(*this);
    r /= s;
    return r;
}

} // namespace tamo
