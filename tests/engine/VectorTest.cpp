// SPDX-License-Identifier: MIT
#include "Vector2f.h"

#include <cmath>
#include <gtest/gtest.h>

using tamo::Vector2f;

TEST(Vector2fTest, arithmeticMatchesCompoundForms) {
    const Vector2f a(1, 2), b(3, 5);
    const Vector2f diff = a - b;
    EXPECT_FLOAT_EQ(diff.x, -2);
    EXPECT_FLOAT_EQ(diff.y, -3);
    const Vector2f twice = a * 2;
    EXPECT_FLOAT_EQ(twice.x, 2);
    EXPECT_FLOAT_EQ(twice.y, 4);
    EXPECT_FLOAT_EQ(a.dot(Vector2f(3, 4)), 11);

    // Exact equality on purpose: both forms must round alike to the last bit. 0.1f and 0.7f have
    // no exact float value, so a different order of arithmetic could show here.
    Vector2f c(0.1f, 0.7f);
    Vector2f d = c;
    d += Vector2f(0.3f, 0.9f);
    EXPECT_EQ((c + Vector2f(0.3f, 0.9f)).x, d.x);
    d = c;
    d /= 3.0f;
    EXPECT_EQ((c / 3.0f).y, d.y);
}

TEST(Vector2fTest, lengthAndNormalize) {
    Vector2f v(3, 4);
    EXPECT_FLOAT_EQ(v.length(), 5);
    EXPECT_FLOAT_EQ(v.lengthSquared(), 25);
    v.normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);

    // Dividing by a length of 0 would give NaN, so normalize must leave a zero vector as it is.
    Vector2f zero;
    zero.normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
}

// Unlike normalize, the operator lets zero through: 1/0 gives infinity and 0/0 gives NaN.
TEST(Vector2fTest, divisionByZeroFollowsFloatRules) {
    const Vector2f v = Vector2f(1, 0) / 0.0f;
    EXPECT_TRUE(std::isinf(v.x));
    EXPECT_TRUE(std::isnan(v.y));
}
