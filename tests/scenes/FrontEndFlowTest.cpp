// SPDX-License-Identifier: MIT
#include "FrontEndHelpers.h"
#include "Input.h"

#include <gtest/gtest.h>

using namespace tamo;

namespace {

// The whole front end as a player goes through it, with the Application
// carrying out every change itself: splash, menu, the tutorial pages and
// back, then "Quit", the credits and the end of the main loop.
class FrontEndFlowTest : public FrontEndTest {
protected:
    void tap(float x, float y) {
        driver.touch(x, y);
        driver.tick();
        driver.lift();
        driver.tick();
        driver.tick();
    }
};

TEST_F(FrontEndFlowTest, SplashMenuTutorialMenuCreditsQuit) {
    driver.app->start();
    ASSERT_EQ(driver.currentName(), "splash");
    ASSERT_TRUE(driver.app->isRunning());
    driver.tick(10);
    tap(160, 120);
    ASSERT_EQ(driver.currentName(), "menu");

    tap(60, 130); // "How to Play"
    ASSERT_EQ(driver.currentName(), "howtoplay");
    for (int page = 0; page < 4; ++page) {
        tap(160, 120);
    }
    driver.tick(30);
    ASSERT_EQ(driver.currentName(), "menu");

    tap(60, 200); // "Quit"
    ASSERT_EQ(driver.currentName(), "credits");
    driver.tick(300);
    EXPECT_TRUE(driver.app->isRunning());
    tap(10, 10);
    EXPECT_FALSE(driver.app->isRunning());
}

} // namespace
