// SPDX-License-Identifier: MIT
#include "Input.h"
#include "JoystickReading.h"

#include <gtest/gtest.h>

using namespace tamo;

namespace {

// Sets only the two axes; the buttons keep their default state, which the tests rely on being
// released. Both arguments must fit in 16 signed bits, as the casts keep no more.
JoystickReading stick(int x, int y) {
    JoystickReading r;
    r.axis[0] = static_cast<int16_t>(x);
    r.axis[1] = static_cast<int16_t>(y);
    return r;
}

} // namespace

TEST(JoystickTest, deadBandOnEveryDirection) {
    // A direction rises at 26097 but, once up, holds down to 17904 and falls at 17903. The word
    // from before therefore decides what lies between: 20000 with nothing raised stays unraised.
    struct Case {
        uint16_t before;
        int x, y;
        uint16_t flag;
        bool raised;
    } cases[] = {
        {0, 26096, 0, INPUT_RIGHT, false},
        {0, 26097, 0, INPUT_RIGHT, true},
        {INPUT_RIGHT, 17904, 0, INPUT_RIGHT, true},
        {INPUT_RIGHT, 17903, 0, INPUT_RIGHT, false},
        {0, -26096, 0, INPUT_LEFT, false},
        {0, -26097, 0, INPUT_LEFT, true},
        {INPUT_LEFT, -17904, 0, INPUT_LEFT, true},
        {INPUT_LEFT, -17903, 0, INPUT_LEFT, false},
        {0, 0, 26097, INPUT_DOWN, true},
        {INPUT_DOWN, 0, 17904, INPUT_DOWN, true},
        {INPUT_DOWN, 0, 17903, INPUT_DOWN, false},
        {0, 0, -26097, INPUT_UP, true},
        {INPUT_UP, 0, -17904, INPUT_UP, true},
        {INPUT_UP, 0, -17903, INPUT_UP, false},
        {0, 20000, 0, INPUT_RIGHT, false},
        {0, 0, -20000, INPUT_UP, false},
    };
    for (const Case& c : cases) {
        const uint16_t word = sampleJoystick(c.before, stick(c.x, c.y));
        // Masked to the one flag, so a case says nothing about the other bits of the word.
        EXPECT_EQ((word & c.flag) != 0, c.raised)
            << "before " << c.before << " axes " << c.x << "," << c.y;
    }
}

TEST(JoystickTest, farRightToFarLeftInOneSampling) {
    // One sampling must both drop the old direction and raise the opposite one, with no centred
    // reading between. -32768 is the lowest 16-bit value, and its negation does not fit the type.
    const uint16_t word = sampleJoystick(INPUT_RIGHT, stick(-32768, 0));
    EXPECT_FALSE(word & INPUT_RIGHT);
    EXPECT_TRUE(word & INPUT_LEFT);
}

TEST(JoystickTest, buttonsFollowTheirBitsAndButtonSevenIsNeverRead) {
    const struct {
        int button;
        uint16_t flag;
    } table[] = {{0, INPUT_BUTTON0}, {1, INPUT_BUTTON1}, {2, INPUT_BUTTON2},
                 {3, INPUT_BUTTON3}, {4, INPUT_BUTTON4}, {5, INPUT_BUTTON5},
                 {6, INPUT_BUTTON6}, {8, INPUT_BUTTON8}, {9, INPUT_BUTTON9}};
    for (const auto& t : table) {
        JoystickReading r;
        r.button[t.button] = true;
        // The whole word is compared, so a pressed button may raise no second flag and the centred
        // stick no direction.
        EXPECT_EQ(sampleJoystick(0, r), t.flag) << "button " << t.button;
        // Released: the bit goes, whatever it was.
        EXPECT_EQ(sampleJoystick(t.flag, JoystickReading()), 0) << "button " << t.button;
    }
    JoystickReading seven;
    seven.button[7] = true;
    EXPECT_EQ(sampleJoystick(0, seven), 0);
    // The volume flags and 0x0200 are not the sampling's to change.
    EXPECT_EQ(sampleJoystick(INPUT_VOLUME_UP | 0x0200, JoystickReading()),
              INPUT_VOLUME_UP | 0x0200);
}
