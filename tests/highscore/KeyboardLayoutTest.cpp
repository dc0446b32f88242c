// SPDX-License-Identifier: MIT
#include "highscore/KeyboardLayout.h"
#include "game/ScreenSize.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

std::string nameOf(char c) {
    return c == KeyboardLayout::BACKSPACE ? "backspace"
           : c == KeyboardLayout::RETURN  ? "return"
           : c == ' '                     ? "space"
                                          : std::string(1, c);
}

bool overlap(const KeyPlace& a, const KeyPlace& b) {
    return a.x < b.x + b.width() && b.x < a.x + a.width() && a.y < b.y + KeyPlace::HEIGHT &&
           b.y < a.y + KeyPlace::HEIGHT;
}

} // namespace

// The keys every name needs, each once, all on the screen below the text
// field and apart from one another, so that a touch finds one key at most.
TEST(KeyboardLayout, KeysAreUniqueApartAndOnTheScreen) {
    std::set<char> seen;
    for (const KeyPlace& key : KeyboardLayout::KEYS) {
        SCOPED_TRACE(nameOf(key.character));
        EXPECT_TRUE(seen.insert(key.character).second) << "typed by two keys";
        EXPECT_GE(key.x, 0);
        EXPECT_LE(key.x + key.width(), ScreenSize::WIDTH);
        EXPECT_GT(key.y, KeyboardLayout::TEXT_Y);
        EXPECT_LE(key.y + KeyPlace::HEIGHT, ScreenSize::HEIGHT);
        for (const KeyPlace& other : KeyboardLayout::KEYS) {
            if (&other != &key) {
                EXPECT_FALSE(overlap(key, other)) << "overlaps " << nameOf(other.character);
            }
        }
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        EXPECT_EQ(seen.count(c), 1u) << c;
    }
    for (char c : {' ', KeyboardLayout::BACKSPACE, KeyboardLayout::RETURN}) {
        EXPECT_EQ(seen.count(c), 1u) << nameOf(c);
    }
}

// A stick push never jumps backwards: each neighbour is a key that lies in
// its direction (right, up, left, down), or the key itself at an edge.
TEST(KeyboardLayout, NeighboursLieInTheirDirection) {
    for (const KeyPlace& key : KeyboardLayout::KEYS) {
        for (int d = 0; d < 4; ++d) {
            SCOPED_TRACE(nameOf(key.character) + " direction " + std::to_string(d));
            const KeyPlace* next = KeyboardLayout::find(key.neighbours[d]);
            ASSERT_NE(next, nullptr) << "names no key";
            if (next == &key) {
                continue;
            }
            switch (d) {
            case 0:
                EXPECT_GT(next->x, key.x);
                break;
            case 1:
                EXPECT_LT(next->y, key.y);
                break;
            case 2:
                EXPECT_LT(next->x, key.x);
                break;
            default:
                EXPECT_GT(next->y, key.y);
                break;
            }
        }
    }
}
