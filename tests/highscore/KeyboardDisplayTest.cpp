// SPDX-License-Identifier: MIT
#include "SceneDriver.h"
#include "highscore/Keyboard.h"
#include "highscore/KeyboardLayout.h"

#include "Input.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace tamo;

namespace {

// Drives a keyboard directly: the inputs are put on the window as the
// Application's polling would, then one update runs.
class KeyboardDisplay : public ::testing::Test {
protected:
    // The 14 is the number of characters the keyboard keeps; a fifteenth shows only for a short
    // while.
    KeyboardDisplay() : window(driver.app->getWindow()), keyboard(14) {}

    // Replaces the whole button state, so calling it without an argument releases everything. The
    // pointer is left alone: a finger put down earlier stays down.
    void step(uint16_t buttons = 0) {
        window.setButtons(buttons);
        keyboard.update();
    }
    // Takes two updates: the keyboard acts in the first, and the second releases the latch so that
    // the next press counts.
    void press(uint16_t buttons) {
        step(buttons);
        step(0);
    }
    void touchAt(const tamo::Vector2f& at) { touchAt(at.x, at.y); }
    void tap(const tamo::Vector2f& at) { tap(at.x, at.y); }
    // The finger stays down until lift, so a test can look at the text and the selection while the
    // key is still touched.
    void touchAt(float x, float y) {
        window.setPointerPosition(x, y);
        window.setPointerDown(true);
        keyboard.update();
    }
    void lift() {
        window.setPointerDown(false);
        keyboard.update();
    }
    void tap(float x, float y) {
        touchAt(x, y);
        lift();
    }
    // Shown, slid in, latches released.
    void ready() {
        keyboard.show();
        // 41 updates bring the offset below 0.5, as SlidesInAndOutOnTime checks. They also let the
        // keyboard see the buttons released, without which it would ignore the first press.
        for (int i = 0; i < 41; ++i) {
            step(0);
        }
    }
    // Gives 0 when no key is selected, so a test can compare the result without dereferencing a
    // null pointer.
    char selectedCharacter() const {
        return keyboard.getSelected() ? keyboard.getSelected()->getCharacter() : 0;
    }

    // Has to stay ahead of window and keyboard: members are initialised in the order they are
    // declared, and window is bound to the driver's application. The reverse order on destruction
    // removes the keyboard first.
    SceneDriver driver;
    RenderWindow& window;
    Keyboard keyboard;
};

// The keys' types and stick neighbours, written as the keys' names; where
// the keys lie is the layout's.
struct KeyRow {
    const char* name;
    unsigned type;
    // The four neighbours stand in the order of the direction indexes 0 to 3. A key that names
    // itself keeps the selection when the stick is pushed that way.
    const char* right;
    const char* up;
    const char* left;
    const char* down;
};

// The order of the rows counts, since row i is compared with key i of the keyboard and of the
// layout. Neighbours need not be mutual: down from Z leads to Space, but up from Space leads to B.
const std::vector<KeyRow> KEY_ROWS = {
    {"Q", KEY_NORMAL, "W", "Q", "Q", "A"},
    {"W", KEY_NORMAL, "E", "W", "Q", "S"},
    {"E", KEY_NORMAL, "R", "E", "W", "D"},
    {"R", KEY_NORMAL, "T", "R", "E", "F"},
    {"T", KEY_NORMAL, "Y", "T", "R", "G"},
    {"Y", KEY_NORMAL, "U", "Y", "T", "H"},
    {"U", KEY_NORMAL, "I", "U", "Y", "J"},
    {"I", KEY_NORMAL, "O", "I", "U", "K"},
    {"O", KEY_NORMAL, "P", "O", "I", "L"},
    {"P", KEY_NORMAL, "P", "P", "O", "L"},
    {"A", KEY_NORMAL, "S", "Q", "A", "Z"},
    {"S", KEY_NORMAL, "D", "W", "A", "X"},
    {"D", KEY_NORMAL, "F", "E", "S", "C"},
    {"F", KEY_NORMAL, "G", "R", "D", "V"},
    {"G", KEY_NORMAL, "H", "T", "F", "B"},
    {"H", KEY_NORMAL, "J", "Y", "G", "N"},
    {"J", KEY_NORMAL, "K", "U", "H", "M"},
    {"K", KEY_NORMAL, "L", "I", "J", "M"},
    {"L", KEY_NORMAL, "L", "O", "K", "Backspace"},
    {"Z", KEY_NORMAL, "X", "A", "Z", "Space"},
    {"X", KEY_NORMAL, "C", "S", "Z", "Space"},
    {"C", KEY_NORMAL, "V", "D", "X", "Space"},
    {"V", KEY_NORMAL, "B", "F", "C", "Space"},
    {"B", KEY_NORMAL, "N", "G", "V", "Space"},
    {"N", KEY_NORMAL, "M", "H", "B", "Space"},
    {"M", KEY_NORMAL, "Backspace", "J", "N", "Return"},
    {"Backspace", KEY_BACKSPACE, "Backspace", "L", "M", "Return"},
    {"Return", KEY_RETURN, "Return", "Backspace", "Space", "Return"},
    {"Space", KEY_SPACE, "Return", "B", "Z", "Space"},
};

// The long names must be compared before falling back to the first letter, or "Backspace" would
// become B and "Space" S.
char characterOf(const std::string& name) {
    if (name == "Backspace") {
        return 8;
    }
    if (name == "Return") {
        return 10;
    }
    if (name == "Space") {
        return ' ';
    }
    return name[0];
}

// The top-left corner of the named key in the layout.
tamo::Vector2f cornerOf(const std::string& name) {
    const KeyPlace* place = KeyboardLayout::find(characterOf(name));
    if (place == nullptr) {
        // Stops the test with the name in question instead of reading through a null pointer.
        throw std::invalid_argument(name);
    }
    return tamo::Vector2f(static_cast<float>(place->x), static_cast<float>(place->y));
}

// A point inside the named key, (dx, dy) from its top-left corner.
tamo::Vector2f inside(const std::string& name, float dx = 1.0f, float dy = 1.0f) {
    return cornerOf(name) + tamo::Vector2f(dx, dy);
}

// Throws for a name without a row. This catches a misspelt neighbour, which characterOf would
// quietly turn into its first letter.
const KeyRow& rowOf(const std::string& name) {
    for (const KeyRow& row : KEY_ROWS) {
        if (name == row.name) {
            return row;
        }
    }
    throw std::invalid_argument(name);
}

} // namespace

TEST_F(KeyboardDisplay, StartsHiddenBelowTheScreenWithTheKeysInTableOrder) {
    EXPECT_EQ(keyboard.getOffset(), 240.0f);
    EXPECT_FALSE(keyboard.isShown());
    EXPECT_FALSE(keyboard.isDone());
    EXPECT_EQ(keyboard.getSelected(), nullptr);
    EXPECT_EQ(keyboard.getFullText(), "");
    const std::vector<Key>& keys = keyboard.getKeys();
    // Has to stop the test on a mismatch, because the loop uses the same index for KEY_ROWS.
    ASSERT_EQ(keys.size(), KEY_ROWS.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(KEY_ROWS[i].name);
        EXPECT_EQ(keys[i].getCharacter(), characterOf(KEY_ROWS[i].name));
        // Positions and widths are taken from the layout, so moving a key there needs no change
        // here; character, type and order are checked against KEY_ROWS.
        EXPECT_EQ(keys[i].getPosition().x, KeyboardLayout::KEYS[i].x);
        EXPECT_EQ(keys[i].getPosition().y, KeyboardLayout::KEYS[i].y);
        EXPECT_EQ(keys[i].getSize().x, KeyboardLayout::KEYS[i].width());
        EXPECT_EQ(keys[i].getType(), KEY_ROWS[i].type);
    }
}

// Every key, every direction, through the real input path: touch the key and
// keep the finger down (the selection stays), then push the stick.
TEST_F(KeyboardDisplay, StickFollowsTheNeighbourTableFromEveryKey) {
    // The index is the direction, and the array of expected names below has to keep the same
    // order.
    const uint16_t flags[4] = {INPUT_RIGHT, INPUT_UP, INPUT_LEFT, INPUT_DOWN};
    for (const KeyRow& row : KEY_ROWS) {
        const char* expected[4] = {row.right, row.up, row.left, row.down};
        for (int d = 0; d < 4; ++d) {
            SCOPED_TRACE(std::string(row.name) + " direction " + std::to_string(d));
            // A new keyboard for each push, so that no selection or latch carries over from the
            // one before.
            Keyboard fresh(14);
            fresh.show();
            window.setButtons(0);
            window.setPointerDown(false);
            // This idle update is needed because a new keyboard ignores input until it has seen it
            // released; without it the touch below would select nothing.
            fresh.update();
            const tamo::Vector2f at = inside(row.name);
            window.setPointerPosition(at.x, at.y);
            window.setPointerDown(true);
            fresh.update();
            ASSERT_NE(fresh.getSelected(), nullptr);
            ASSERT_EQ(fresh.getSelected()->getCharacter(), characterOf(row.name));
            window.setButtons(flags[d]);
            fresh.update();
            ASSERT_NE(fresh.getSelected(), nullptr);
            EXPECT_EQ(fresh.getSelected()->getCharacter(), characterOf(expected[d]));
            // Compares pointers, so the selection must be the very key object that lies at the
            // neighbour's corner, not just one with the same character.
            EXPECT_EQ(fresh.getSelected(), fresh.findKeyAt(cornerOf(rowOf(expected[d]).name)));
        }
    }
    window.setPointerDown(false);
}

// Without a selection there is no neighbour to follow, so even left and up, which lead nowhere
// from Q, select it.
TEST_F(KeyboardDisplay, FirstPushInAnyDirectionSelectsQ) {
    for (uint16_t flag : {INPUT_RIGHT, INPUT_UP, INPUT_LEFT, INPUT_DOWN}) {
        Keyboard fresh(14);
        fresh.show();
        window.setButtons(0);
        fresh.update();
        window.setButtons(flag);
        fresh.update();
        EXPECT_EQ(fresh.getSelected() ? fresh.getSelected()->getCharacter() : 0, 'Q') << flag;
    }
}

TEST_F(KeyboardDisplay, WalkAcrossTheLowerRowsOnePressAtATime) {
    ready();
    // Each step starts from the key the last one reached, so one wrong neighbour can also upset
    // the steps after it. Characters 8 and 10 are Backspace and Return. The walk includes pushes
    // that go nowhere, such as down on Space and right on Return.
    const std::vector<std::pair<uint16_t, char>> walk = {
        {INPUT_DOWN, 'Q'}, {INPUT_DOWN, 'A'}, {INPUT_DOWN, 'Z'},  {INPUT_DOWN, ' '},
        {INPUT_DOWN, ' '}, {INPUT_RIGHT, 10}, {INPUT_RIGHT, 10},  {INPUT_DOWN, 10},
        {INPUT_LEFT, ' '}, {INPUT_UP, 'B'},   {INPUT_RIGHT, 'N'}, {INPUT_RIGHT, 'M'},
        {INPUT_DOWN, 10},  {INPUT_UP, 8},     {INPUT_UP, 'L'},    {INPUT_DOWN, 8},
        {INPUT_LEFT, 'M'}, {INPUT_RIGHT, 8},  {INPUT_DOWN, 10},   {INPUT_LEFT, ' '},
        {INPUT_RIGHT, 10},
    };
    for (size_t i = 0; i < walk.size(); ++i) {
        press(walk[i].first);
        EXPECT_EQ(selectedCharacter(), walk[i].second) << "step " << i;
    }
    EXPECT_EQ(keyboard.getFullText(), "") << "moving types nothing";
}

TEST_F(KeyboardDisplay, HeldInputsActOncePerPress) {
    ready();
    // The first update selects Q and the other 29 must do nothing; a repeating stick would move on
    // to W and beyond.
    for (int i = 0; i < 30; ++i) {
        step(INPUT_RIGHT);
    }
    EXPECT_EQ(selectedCharacter(), 'Q');
    // Still held, with another direction joining: nothing until all release.
    step(INPUT_RIGHT | INPUT_DOWN);
    EXPECT_EQ(selectedCharacter(), 'Q');
    // Buttons 0, 3 and 6 act on nothing but hold the latch.
    for (uint16_t holder : {INPUT_BUTTON0, INPUT_BUTTON3, INPUT_BUTTON6}) {
        step(holder);
        // There is no update without buttons between the holders, so the latch closed by the first
        // push stays closed through all three rounds.
        step(holder | INPUT_RIGHT);
        EXPECT_EQ(selectedCharacter(), 'Q') << holder;
    }
    // Buttons 4, 5, 8 and 9 neither act nor hold it.
    step(0);
    step(INPUT_BUTTON4 | INPUT_BUTTON5 | INPUT_BUTTON8 | INPUT_BUTTON9);
    // The four buttons were already down in the update before. Had they closed the latch, this
    // push would be ignored and the selection would stay on Q.
    step(INPUT_BUTTON4 | INPUT_BUTTON5 | INPUT_BUTTON8 | INPUT_BUTTON9 | INPUT_RIGHT);
    EXPECT_EQ(selectedCharacter(), 'W');
    EXPECT_EQ(keyboard.getFullText(), "");
    step(0);
    for (int i = 0; i < 30; ++i) {
        step(INPUT_BUTTON2);
    }
    EXPECT_EQ(keyboard.getFullText(), "W");
}

TEST_F(KeyboardDisplay, SeveralDirectionsAtOnceDownWinsThenLeftThenUp) {
    struct Case {
        uint16_t flags;
        char fromW;
    };
    // From W the four directions lead to four different keys: right to E, up to W itself, left to
    // Q and down to S. Staying on W for up with right therefore means that up won, not that
    // nothing was read.
    for (const Case& c : {Case{INPUT_DOWN | INPUT_LEFT, 'S'}, Case{INPUT_LEFT | INPUT_UP, 'Q'},
                          Case{INPUT_UP | INPUT_RIGHT, 'W'},
                          Case{INPUT_RIGHT | INPUT_UP | INPUT_LEFT | INPUT_DOWN, 'S'}}) {
        Keyboard fresh(14);
        fresh.show();
        window.setButtons(0);
        fresh.update();
        // Two separate pushes are needed to reach W: the first only selects Q, and the release
        // between them opens the latch for the second.
        window.setButtons(INPUT_RIGHT);
        fresh.update();
        window.setButtons(0);
        fresh.update();
        window.setButtons(INPUT_RIGHT);
        fresh.update();
        ASSERT_EQ(fresh.getSelected()->getCharacter(), 'W');
        window.setButtons(0);
        fresh.update();
        window.setButtons(c.flags);
        fresh.update();
        EXPECT_EQ(fresh.getSelected()->getCharacter(), c.fromW) << c.flags;
    }
}

TEST_F(KeyboardDisplay, StickAndSelectInTheSameUpdateOnlyMove) {
    ready();
    press(INPUT_RIGHT);
    // Q is selected at this point, so had button 2 counted as well, a Q or a W would have been
    // typed.
    step(INPUT_RIGHT | INPUT_BUTTON2);
    EXPECT_EQ(selectedCharacter(), 'W');
    EXPECT_EQ(keyboard.getFullText(), "");
    step(0);
    press(INPUT_BUTTON2);
    EXPECT_EQ(keyboard.getFullText(), "W");
}

TEST_F(KeyboardDisplay, ButtonOneDeletesWithOrWithoutSelectionAndStopsAtEmpty) {
    ready();
    keyboard.setText("ABC");
    press(INPUT_BUTTON1);
    EXPECT_EQ(keyboard.getFullText(), "AB");
    EXPECT_EQ(keyboard.getSelected(), nullptr);
    press(INPUT_BUTTON1);
    // Three presses meet a text of two characters, so the last one finds it empty and must leave
    // it so.
    press(INPUT_BUTTON1);
    press(INPUT_BUTTON1);
    EXPECT_EQ(keyboard.getFullText(), "");
    // Backspace on the panel does the same.
    keyboard.setText("XY");
    tap(inside("Backspace", 8.0f, 10.0f));
    EXPECT_EQ(keyboard.getFullText(), "X");
    // Button 2 with nothing selected types nothing.
    press(INPUT_BUTTON2);
    // The lift at the end of the tap cleared the selection, so button 2 has no key to type.
    EXPECT_EQ(keyboard.getFullText(), "X");
}

TEST_F(KeyboardDisplay, CharacterTypedIntoAFullTextShowsForTenUpdates) {
    ready();
    keyboard.setText("ABCDEFGHIJKLMN");
    touchAt(cornerOf("Q"));
    // getFullText includes the fifteenth character, while getText gives only the fourteen that are
    // kept.
    EXPECT_EQ(keyboard.getFullText(), "ABCDEFGHIJKLMNQ");
    EXPECT_EQ(keyboard.getText(), "ABCDEFGHIJKLMN");
    // The extra Q survives nine updates after the touch and is gone after the tenth. Repeated
    // calls of lift are simply idle updates here.
    for (int i = 0; i < 9; ++i) {
        lift();
        EXPECT_EQ(keyboard.getFullText().size(), 15u) << i;
        EXPECT_EQ(keyboard.getText(), "ABCDEFGHIJKLMN");
    }
    lift();
    EXPECT_EQ(keyboard.getFullText(), "ABCDEFGHIJKLMN");

    // A backspace while one too long first drops the extra character.
    touchAt(cornerOf("Q"));
    lift();
    press(INPUT_BUTTON1);
    // One press takes the text from 15 characters to 13: first the extra Q goes, then the N.
    EXPECT_EQ(keyboard.getFullText(), "ABCDEFGHIJKLM");
}

TEST_F(KeyboardDisplay, TouchTypesAtOnceAndHighlightLastsWhileHeld) {
    ready();
    touchAt(cornerOf("Q"));
    EXPECT_EQ(keyboard.getFullText(), "Q");
    EXPECT_EQ(selectedCharacter(), 'Q');
    for (int i = 0; i < 20; ++i) {
        // Calls update directly, because lift or tap would end the touch this loop has to hold.
        keyboard.update();
    }
    EXPECT_EQ(keyboard.getFullText(), "Q") << "a held touch types once";
    EXPECT_EQ(selectedCharacter(), 'Q');
    lift();
    EXPECT_EQ(keyboard.getSelected(), nullptr);
    press(INPUT_RIGHT);
    EXPECT_EQ(selectedCharacter(), 'Q') << "the stick starts again from Q";

    // The gap between Q and W: nothing typed, selection cleared.
    touchAt(inside("Q", static_cast<float>(KeyPlace::widthOf(KEY_NORMAL)), 5.0f));
    // The right edge is not part of a key, so the corner plus the full width is the first x
    // outside Q.
    EXPECT_EQ(keyboard.getFullText(), "Q");
    EXPECT_EQ(keyboard.getSelected(), nullptr);
    lift();
    // Space types a blank; Return sets done without changing the text.
    tap(inside("Space", 43.0f, 10.0f));
    EXPECT_EQ(keyboard.getFullText(), "Q ");
    EXPECT_FALSE(keyboard.isDone());
    tap(inside("Return", 3.0f, 5.0f));
    EXPECT_TRUE(keyboard.isDone());
    // Return has character 10, but it must not end up in the text.
    EXPECT_EQ(keyboard.getFullText(), "Q ");
}

TEST_F(KeyboardDisplay, InputHeldAtConstructionWaitsForRelease) {
    window.setPointerPosition(cornerOf("Q").x, cornerOf("Q").y);
    window.setPointerDown(true);
    window.setButtons(INPUT_BUTTON1 | INPUT_RIGHT);
    // Built while the finger and two buttons are down, so all of them count as held from before.
    // If they acted, a Q would be typed, the B deleted or a key selected.
    Keyboard fresh(14);
    fresh.setText("AB");
    fresh.show();
    for (int i = 0; i < 5; ++i) {
        fresh.update();
    }
    EXPECT_EQ(fresh.getFullText(), "AB");
    EXPECT_EQ(fresh.getSelected(), nullptr);
    window.setPointerDown(false);
}

TEST_F(KeyboardDisplay, HiddenKeyboardTakesNoInput) {
    keyboard.setText("AB");
    // Each round releases buttons and pointer before using them again, so it is the hidden state
    // that blocks the input and not a latch waiting for release.
    for (int i = 0; i < 3; ++i) {
        step(0);
        lift();
        touchAt(cornerOf("Q"));
        step(INPUT_BUTTON1);
        step(INPUT_RIGHT);
    }
    EXPECT_EQ(keyboard.getFullText(), "AB");
    EXPECT_EQ(keyboard.getSelected(), nullptr);

    // Hidden again after being shown: the first slide step takes it past 10.
    ready();
    keyboard.hide();
    lift();
    // The single update inside lift is enough to close the keyboard for input, long before it has
    // slid out.
    EXPECT_GT(keyboard.getOffset(), 10.0f);
    touchAt(cornerOf("Q"));
    step(INPUT_BUTTON1);
    EXPECT_EQ(keyboard.getFullText(), "AB");
}

TEST_F(KeyboardDisplay, SlidesInAndOutOnTime) {
    keyboard.show();
    std::vector<float> offsets;
    for (int i = 0; i < 41; ++i) {
        keyboard.update();
        offsets.push_back(keyboard.getOffset());
    }
    // Index i holds the offset after i + 1 updates, so it falls below 10 at the 21st and below 0.5
    // at the 41st. The helper ready relies on the second number.
    EXPECT_GE(offsets[19], 10.0f);
    EXPECT_LT(offsets[20], 10.0f);
    EXPECT_GE(offsets[39], 0.5f);
    EXPECT_LT(offsets[40], 0.5f);
    for (size_t i = 1; i < offsets.size(); ++i) {
        // A strict fall rules out both a stall and an overshoot that swings back.
        EXPECT_LT(offsets[i], offsets[i - 1]);
    }
    keyboard.hide();
    float last = keyboard.getOffset();
    // Each update must still raise the offset without passing 240, so the slide has to slow down
    // towards the end and may not arrive at 240 before the last of the 60 updates.
    for (int i = 0; i < 60; ++i) {
        keyboard.update();
        EXPECT_GT(keyboard.getOffset(), last);
        EXPECT_LE(keyboard.getOffset(), 240.0f);
        last = keyboard.getOffset();
    }
    EXPECT_GT(last, 239.0f);
}
