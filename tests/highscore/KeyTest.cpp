// SPDX-License-Identifier: MIT
#include "highscore/Key.h"

#include <gtest/gtest.h>

// Checks a Key by itself: its type decides size and highlight image, its corner and size decide
// which points it contains, and a direction index picks a character from its neighbour string.
TEST(Key, SizeAndHighlightFollowTheType) {
    struct Case {
        unsigned type;
        float width;
        const char* image;
    };
    for (const Case& c : {Case{KEY_NORMAL, 28, "key normal selected"},
                          Case{KEY_BACKSPACE, 50, "key backspace selected"},
                          Case{KEY_RETURN, 73, "key return selected"},
                          Case{KEY_SPACE, 178, "key space selected"}}) {
        const Key key('X', 5, 6, c.type, "XXXX");
        EXPECT_EQ(key.getSize().x, c.width) << c.image;
        EXPECT_EQ(key.getSize().y, 28.0f) << c.image;
        EXPECT_EQ(key.getHighlightImageName(), c.image);
    }
}

TEST(Key, ContainsIncludesTopLeftEdgesAndExcludesBottomRight) {
    const Key q('Q', 12, 120, KEY_NORMAL, "WQQA");
    struct Case {
        float x, y;
        bool inside;
    };
    // The key is 28 units wide and high, so it covers x from 12 up to but not including 40, and y
    // from 120 up to but not including 148.
    for (const Case& c : {Case{12, 120, true}, Case{39.99f, 147.99f, true}, Case{25, 130, true},
                          Case{40, 125, false}, Case{20, 148, false}, Case{11.99f, 130, false},
                          Case{20, 119.99f, false}}) {
        EXPECT_EQ(q.contains(tamo::Vector2f(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }
}

TEST(Key, NeighbourByDirectionAndNothingOutsideTheFour) {
    const Key l('L', 267, 150, KEY_NORMAL, std::string("LOK\b"));
    EXPECT_EQ(l.getNeighbour(0), 'L');
    EXPECT_EQ(l.getNeighbour(1), 'O');
    EXPECT_EQ(l.getNeighbour(2), 'K');
    EXPECT_EQ(l.getNeighbour(3), '\b');
    EXPECT_EQ(l.getNeighbour(4), 0);
    EXPECT_EQ(l.getNeighbour(100), 0);
    EXPECT_EQ(l.getNeighbour(-1), 0);
    // The fifth character, F, must stay out of reach: only indexes 0 to 3 are directions.
    const Key longer('A', 0, 0, KEY_NORMAL, "BCDEF");
    EXPECT_EQ(longer.getNeighbour(4), 0);
}
