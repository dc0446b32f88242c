// SPDX-License-Identifier: MIT
#include "scenes/SceneHowToPlay.h"
#include "FrontEndHelpers.h"
#include "Input.h"

#include <gtest/gtest.h>

using namespace tamo;

namespace {

// Plays through the how-to-play scene tick by tick and checks its paging, its timed return to the
// menu and what it draws. Pages run from 0 to 3, and END is the state after them, in which a
// countdown runs before the menu is asked for. The tests enter the scene by name through the
// shared driver, hold or release inputs, and read back the page number, the clicks played and the
// posted scene changes. A changed input needs a tick before its effect can be read.
const int END = 4; // the black screen past the last page

class SceneHowToPlayTest : public FrontEndTest {
protected:
    SceneHowToPlay* tutorial() {
        return static_cast<SceneHowToPlay*>(driver.app->findScene("howtoplay"));
    }
    // A failed ASSERT here returns from this helper alone, so the calling test carries on with its
    // next line.
    void enterTutorial() {
        driver.enter("howtoplay");
        ASSERT_EQ(driver.currentName(), "howtoplay");
        ASSERT_EQ(tutorial()->getCurrent(), 0);
    }
    // Ticks until the menu is asked for, at most limit; -1 if it never is.
    int ticksUntilMenu(int limit) {
        // Counting starts at 1, so a result of 25 means the change was posted during the 25th
        // tick. Looking after every single tick finds the request before a further tick can carry
        // it out.
        for (int i = 1; i <= limit; ++i) {
            driver.tick();
            std::vector<std::string> posted = postedChanges();
            if (!posted.empty()) {
                EXPECT_EQ(posted, std::vector<std::string>{"menu"});
                return i;
            }
        }
        return -1;
    }
};

// The forward inputs, each pressed and released as a real player would.
enum class Forward { Right, ButtonTwo, Touch };

class SceneHowToPlayForwardTest : public SceneHowToPlayTest,
                                  public ::testing::WithParamInterface<Forward> {
protected:
    void down() {
        switch (GetParam()) {
        case Forward::Right:
            driver.hold(INPUT_RIGHT);
            break;
        case Forward::ButtonTwo:
            driver.hold(INPUT_BUTTON2);
            break;
        case Forward::Touch:
            driver.touch(160, 120);
            break;
        }
    }
    void up() {
        driver.release();
        driver.lift();
    }
};

TEST_P(SceneHowToPlayForwardTest, EachPressTurnsExactlyOnePageWithAClick) {
    // Held from the menu: no page turns.
    down();
    enterTutorial();
    driver.tick(10);
    EXPECT_EQ(tutorial()->getCurrent(), 0);
    EXPECT_EQ(clicksPlayed(), 0);

    for (int page = 1; page <= END; ++page) {
        up();
        // This tick lets the scene see the input released; without it the next press would look
        // like the old one still held.
        driver.tick();
        down();
        driver.tick(30);
        EXPECT_EQ(tutorial()->getCurrent(), page);
        EXPECT_EQ(clicksPlayed(), page);
    }
    // Further presses on the black screen change nothing.
    up();
    driver.tick();
    down();
    driver.tick();
    EXPECT_EQ(tutorial()->getCurrent(), END);
    EXPECT_EQ(clicksPlayed(), END);
}

std::string forwardName(const ::testing::TestParamInfo<Forward>& info) {
    // Indexed by the enum's value, so the order has to match Forward: Touch is 2 and gives the
    // third name.
    const char* const names[] = {"Right", "ButtonTwo", "Touch"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Inputs, SceneHowToPlayForwardTest,
                         ::testing::Values(Forward::Right, Forward::ButtonTwo, Forward::Touch),
                         forwardName);

TEST_F(SceneHowToPlayTest, LeftOnTheFirstPageDoesNothing) {
    enterTutorial();
    press(INPUT_LEFT);
    driver.tick(5);
    EXPECT_EQ(tutorial()->getCurrent(), 0);
    EXPECT_EQ(clicksPlayed(), 0);
}

TEST_F(SceneHowToPlayTest, LeftTurnsBackOnePagePerPress) {
    enterTutorial();
    press(INPUT_RIGHT);
    press(INPUT_RIGHT);
    press(INPUT_RIGHT);
    ASSERT_EQ(tutorial()->getCurrent(), 3);
    press(INPUT_LEFT);
    driver.tick(10);
    EXPECT_EQ(tutorial()->getCurrent(), 2);
    press(INPUT_LEFT);
    EXPECT_EQ(tutorial()->getCurrent(), 1);
    EXPECT_EQ(clicksPlayed(), 5);
}

TEST_F(SceneHowToPlayTest, RightWhileLeftIsStillHeldWaitsForBothToBeReleased) {
    enterTutorial();
    press(INPUT_RIGHT);
    press(INPUT_RIGHT);
    press(INPUT_LEFT);
    ASSERT_EQ(tutorial()->getCurrent(), 1);
    driver.hold(INPUT_LEFT | INPUT_RIGHT);
    driver.tick(5);
    EXPECT_EQ(tutorial()->getCurrent(), 1);
    // Left is let go but right has stayed down, so there has been no tick without input and the
    // page stays at 1.
    driver.hold(INPUT_RIGHT);
    driver.tick(5);
    EXPECT_EQ(tutorial()->getCurrent(), 1);
    press(INPUT_RIGHT);
    EXPECT_EQ(tutorial()->getCurrent(), 2);
}

TEST_F(SceneHowToPlayTest, PagingPastTheLastPageReturnsToTheMenuAfterAQuarterSecond) {
    enterTutorial();
    for (int i = 0; i < 3; ++i) {
        press(INPUT_RIGHT);
    }
    ASSERT_EQ(clicksPlayed(), 3);
    press(INPUT_RIGHT);
    EXPECT_EQ(tutorial()->getCurrent(), END);
    EXPECT_EQ(clicksPlayed(), 4);
    EXPECT_TRUE(postedChanges().empty());
    // Posted on the 25th tick after the turn, with no further input, and
    // carried out at the start of the next.
    driver.release();
    driver.tick(24);
    // hasMessages leaves the request in the queue, where the last tick below has to find it to
    // switch to the menu.
    EXPECT_FALSE(MessageQueue::getInstance()->hasMessages(CHANNEL_APPLICATION));
    driver.tick();
    EXPECT_TRUE(MessageQueue::getInstance()->hasMessages(CHANNEL_APPLICATION));
    driver.tick();
    EXPECT_EQ(driver.currentName(), "menu");
}

TEST_F(SceneHowToPlayTest, LeftDuringTheBlackScreenCancelsTheReturn) {
    enterTutorial();
    for (int i = 0; i < 4; ++i) {
        press(INPUT_RIGHT);
    }
    driver.release();
    // Uses up 10 of the 25 ticks, so that a countdown merely paused by going back would show below
    // as a shorter wait.
    driver.tick(10);
    press(INPUT_LEFT);
    EXPECT_EQ(tutorial()->getCurrent(), 3);
    driver.release();
    EXPECT_EQ(ticksUntilMenu(100), -1);
    EXPECT_EQ(tutorial()->getCurrent(), 3);

    // Reaching the end again starts the full quarter second anew.
    press(INPUT_RIGHT);
    driver.release();
    EXPECT_EQ(ticksUntilMenu(100), 25);
}

TEST_F(SceneHowToPlayTest, HeldSkipKeepsTheScreenBlackUntilReleased) {
    for (uint16_t skip : {INPUT_BUTTON6, INPUT_BUTTON1}) {
        SCOPED_TRACE(skip);
        enterTutorial();
        press(INPUT_RIGHT);
        // Replaces the held right with the skip button, with no released tick between. Turning a
        // page would have to wait here; skipping does not.
        driver.hold(skip);
        driver.tick();
        EXPECT_EQ(tutorial()->getCurrent(), END);
        EXPECT_EQ(clicksPlayed(), 1) << "skipping plays no click";
        driver.tick(200);
        EXPECT_TRUE(postedChanges().empty());
        EXPECT_EQ(tutorial()->getCurrent(), END);
        driver.release();
        EXPECT_EQ(ticksUntilMenu(100), 25);
        // Silences all channels so that the click of this round is not counted in the next, which
        // again expects one.
        Mix_HaltChannel(-1);
    }
}

TEST_F(SceneHowToPlayTest, SkipHeldFromTheMenuStillSkips) {
    driver.hold(INPUT_BUTTON6);
    enterTutorial();
    driver.tick();
    EXPECT_EQ(tutorial()->getCurrent(), END);
}

TEST_F(SceneHowToPlayTest, DrawShowsTheCurrentPageOrBlack) {
    enterTutorial();
    for (int page = 0; page < END; ++page) {
        SCOPED_TRACE(page);
        driver.draw();
        // Pages count from 0 and the fixture's pictures from 1, so page 3 is compared with picture
        // 4.
        EXPECT_EQ(pixel(0, 0), FixtureMedia::tutorial(page + 1));
        EXPECT_EQ(pixel(319, 239), FixtureMedia::tutorial(page + 1));
        press(INPUT_RIGHT);
    }
    ASSERT_EQ(tutorial()->getCurrent(), END);
    driver.draw();
    const FixtureMedia::Colour black = {0, 0, 0};
    EXPECT_EQ(pixel(0, 0), black);
    EXPECT_EQ(pixel(160, 120), black);
    EXPECT_EQ(pixel(319, 239), black);
}

TEST_F(SceneHowToPlayTest, EveryVisitStartsOnTheFirstPage) {
    enterTutorial();
    press(INPUT_RIGHT);
    press(INPUT_RIGHT);
    driver.release();
    driver.tick();
    driver.enter("menu");
    enterTutorial();
    EXPECT_EQ(tutorial()->getCountdown(), 0);
    // Fifty ticks are twice the countdown, so a return wrongly started on entry would have been
    // posted by now.
    driver.tick(50);
    EXPECT_TRUE(postedChanges().empty());
}

} // namespace
