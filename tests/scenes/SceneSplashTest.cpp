// SPDX-License-Identifier: MIT
#include "scenes/SceneSplash.h"
#include "FrontEndHelpers.h"
#include "Input.h"

#include <gtest/gtest.h>

using namespace tamo;

namespace {

class SceneSplashTest : public FrontEndTest {
protected:
    SceneSplash* splash() { return static_cast<SceneSplash*>(driver.app->findScene("splash")); }
};

// The texts themselves are the splash's own table; what a player sees of
// them is the background and the version, right-aligned 6 pixels from the
// right edge on the competition line (the fixture's glyphs make a version
// of one-digit numbers, such as "v1.2", 19 pixels wide: 295 to 313).
TEST_F(SceneSplashTest, DrawShowsTheBackgroundAndTheVersion) {
    driver.enter("splash");
    driver.draw();
    EXPECT_EQ(pixel(160, 40), FixtureMedia::SPLASH);
    EXPECT_EQ(pixel(295, 224), FixtureMedia::GLYPH);
    EXPECT_EQ(pixel(313, 233), FixtureMedia::GLYPH);
    EXPECT_EQ(pixel(315, 224), FixtureMedia::SPLASH);
}

TEST_F(SceneSplashTest, LeaveReleasesTheTexts) {
    driver.enter("splash");
    driver.enter("credits");
    EXPECT_TRUE(splash()->getTexts().empty());
    driver.enter("splash");
    EXPECT_EQ(splash()->getTexts().size(), 4u);
}

struct SplashInput {
    const char* name;
    uint16_t flags;
    bool touch;
    bool leaves;
};

class SceneSplashInputTest : public SceneSplashTest,
                             public ::testing::WithParamInterface<SplashInput> {};

// No latch on the splash: even a press held from before counts at once.
TEST_P(SceneSplashInputTest, OnlyTouchesAndActionButtonsLeave) {
    const SplashInput in = GetParam();
    driver.hold(in.flags);
    if (in.touch) {
        driver.touch(200, 200);
    }
    driver.enter("splash");
    driver.tick();
    if (in.leaves) {
        // Asked for in the first tick, carried out at the start of the next.
        EXPECT_TRUE(MessageQueue::getInstance()->hasMessages(CHANNEL_APPLICATION));
        driver.tick();
        EXPECT_EQ(driver.currentName(), "menu");
    } else {
        driver.tick(100);
        EXPECT_TRUE(postedChanges().empty());
        EXPECT_EQ(driver.currentName(), "splash");
    }
}

std::string splashInputName(const ::testing::TestParamInfo<SplashInput>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SceneSplashInputTest,
    ::testing::Values(
        SplashInput{"Touch", 0, true, true}, SplashInput{"Button0", INPUT_BUTTON0, false, true},
        SplashInput{"Button1", INPUT_BUTTON1, false, true},
        SplashInput{"Button2", INPUT_BUTTON2, false, true},
        SplashInput{"Button3", INPUT_BUTTON3, false, true},
        SplashInput{"Button6", INPUT_BUTTON6, false, true}, SplashInput{"Nothing", 0, false, false},
        SplashInput{"Stick", INPUT_RIGHT | INPUT_UP, false, false},
        SplashInput{"StickOtherWay", INPUT_LEFT | INPUT_DOWN, false, false},
        SplashInput{"OtherButtons", INPUT_BUTTON4 | INPUT_BUTTON5 | INPUT_BUTTON8 | INPUT_BUTTON9,
                    false, false}),
    splashInputName);

} // namespace
