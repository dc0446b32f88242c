// SPDX-License-Identifier: MIT
#include "scenes/SceneCredits.h"
#include "FrontEndHelpers.h"
#include "Input.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace tamo;

namespace {

// Runs the credits scene tick by tick through the driver and checks its rows, its scroll, its
// drawing and its response to input. The tests enter the scene by name, then read row positions
// and texts through this accessor, whose static_cast is unchecked, so the name must belong to a
// SceneCredits. LAYOUT holds the expected state at entry, and the scroll test subtracts the
// distance travelled from those same values. Quitting is judged by the messages waiting on the
// application channel, which each look at them takes off.
SceneCredits* credits() {
    return static_cast<SceneCredits*>(Application::getInstance()->findScene("credits"));
}

// What one row must look like on entry, before any tick has moved it. A centred row has no fixed
// x, since that depends on the width of its text.
struct RowLayout {
    int size;
    bool centred;
    float startY;
    const char* text; // null for the rows whose text is ours to choose
};

const int S = TEXT_SMALL, M = TEXT_MEDIUM, L = TEXT_LARGE;

// The index is the row's index in getRows(), so the order matters. A row added to the credits
// needs an entry here, and the count in enterCredits() has to change with it. An empty text must
// match exactly, while a null one only has to be non-empty.
const RowLayout LAYOUT[45] = {
    {L, true, 250, "CREDITS"},
    {M, false, 300, ""},
    {M, false, 350, "Producer"},
    {S, false, 375, nullptr},
    {M, false, 425, "Game Design"},
    {S, false, 450, nullptr},
    {M, false, 500, "Game Programmer"},
    {S, false, 525, nullptr},
    {M, false, 575, "Engine Programmer"},
    {S, false, 600, nullptr},
    {M, false, 650, "Graphics"},
    {S, false, 675, nullptr},
    {M, false, 725, "Concept artist"},
    {S, false, 750, nullptr},
    {M, false, 800, nullptr},
    {S, false, 825, nullptr},
    {S, false, 850, nullptr},
    {S, false, 875, nullptr},
    {M, false, 925, "Fonts"},
    {S, false, 950, nullptr},
    {S, false, 975, nullptr},
    {M, false, 1025, "Sound Effects"},
    {S, false, 1050, nullptr},
    {S, false, 1075, nullptr},
    {S, false, 1100, nullptr},
    {M, false, 1150, "Menu Music"},
    {S, false, 1175, nullptr},
    {M, false, 1225, "Highscore Music"},
    {S, false, 1250, nullptr},
    {M, false, 1300, "Game Music"},
    {S, false, 1325, nullptr},
    {M, false, 1375, ""},
    {M, true, 1425, "Special thanks to"},
    {S, true, 1450, nullptr},
    {S, true, 1475, "Anyone who provided feedback"},
    {S, true, 1500, "Everyone who participated"},
    {S, true, 1525, "All the sponsors"},
    {S, true, 1550, nullptr},
    {M, false, 1600, ""},
    {S, true, 1625, "And a big shout-out to"},
    {S, true, 1650, nullptr},
    {M, false, 1700, ""},
    {M, true, 1750, "Thank you for playing"},
    {S, false, 1775, ""},
    {M, true, 1825, nullptr},
};

float leftEdge(int size) {
    return size == TEXT_MEDIUM ? 60.0f : size == TEXT_LARGE ? 30.0f : 100.0f;
}

// The explicit test for '\0' is needed because strchr also finds the terminator of its string,
// which would make a null character count as drawable.
bool hasGlyph(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c != '\0' && std::strchr(" /.,:;-\"", c) != nullptr);
}

class SceneCreditsTest : public FrontEndTest {
protected:
    // Returns void because the ASSERT macros need it. A failed one leaves only this helper, not
    // the test that called it.
    void enterCredits() {
        driver.enter("credits");
        ASSERT_EQ(driver.currentName(), "credits");
        ASSERT_EQ(credits()->getRows().size(), 45u);
    }
    // The last row is the one that decides when the scroll ends: it stops once this value has
    // reached 120.
    float lastY() { return credits()->getRows().back()->getPosition().y; }
};

TEST_F(SceneCreditsTest, RowsStartBelowTheScreenInTheirSizesAndPlaces) {
    enterCredits();
    const auto& rows = credits()->getRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "row " << i + 1 << " \"" << rows[i]->getString() << "\"");
        const RowLayout& want = LAYOUT[i];
        const Text& row = *rows[i];
        EXPECT_EQ(row.getSize(), want.size);
        EXPECT_FLOAT_EQ(row.getPosition().y, want.startY);
        if (want.centred) {
            // 160 is half of the 320-pixel width: a centred row 100 pixels wide has to start at x
            // = 110.
            EXPECT_FLOAT_EQ(row.getPosition().x + row.getWidth() * 0.5f, 160.0f);
        } else {
            EXPECT_FLOAT_EQ(row.getPosition().x, leftEdge(want.size));
        }
        if (want.text != nullptr) {
            EXPECT_EQ(row.getString(), want.text);
        } else {
            EXPECT_FALSE(row.getString().empty());
        }
        for (char c : row.getString()) {
            EXPECT_TRUE(hasGlyph(c)) << "no glyph for '" << c << "'";
        }
    }
    // The engine programmer is the producer; all three musics share a source.
    EXPECT_EQ(rows[9]->getString(), rows[3]->getString());
    EXPECT_EQ(rows[30]->getString(), rows[26]->getString());
}

TEST_F(SceneCreditsTest, ScrollsAtThreeTenthsOfAPixelPerTickAndStopsAtTheMiddle) {
    enterCredits();
    const auto& rows = credits()->getRows();
    int ticks = 0;
    // The limit of 10000 ends the loop if the scroll never arrives, and the upper bound on ticks
    // below then fails.
    while (lastY() > 120.0f && ticks < 10000) {
        driver.tick();
        ++ticks;
        if (ticks == 100) {
            for (size_t i = 0; i < rows.size(); ++i) {
                // 100 ticks at 0.3 make 30 pixels, so the first row has gone from 250 to 220.
                EXPECT_NEAR(rows[i]->getPosition().y, LAYOUT[i].startY - 30.0f, 0.01f);
            }
        }
    }
    // (1825 - 120) / 0.3 is 5683.3: 5684 ticks in exact arithmetic; the
    // float positions round a hair low and get there one tick sooner.
    EXPECT_GE(ticks, 5683);
    EXPECT_LE(ticks, 5684);
    // The scroll may pass the middle by less than one step, so the last row rests above 119.7.
    EXPECT_GT(lastY(), 120.0f - 0.3f);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The tolerance is wider than after 100 ticks because the rounding of thousands of small
        // float steps adds up.
        EXPECT_NEAR(rows[i]->getPosition().y, LAYOUT[i].startY - 0.3f * ticks, 0.5f);
    }

    std::vector<float> stopped;
    for (const auto& row : rows) {
        stopped.push_back(row->getPosition().y);
    }
    driver.tick(1000);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Compared exactly, since a row that has stopped must not drift even by a rounding error.
        EXPECT_EQ(rows[i]->getPosition().y, stopped[i]);
    }
    EXPECT_TRUE(postedChanges().empty()) << "without input the program keeps running";
}

TEST_F(SceneCreditsTest, EveryVisitStartsTheScrollAfresh) {
    enterCredits();
    driver.tick(500);
    driver.enter("menu");
    // Leaving the scene drops its rows, so the second entry has to build all 45 again at their
    // starting heights.
    EXPECT_TRUE(credits()->getRows().empty());
    enterCredits();
    EXPECT_FLOAT_EQ(credits()->getRows().front()->getPosition().y, 250.0f);
    EXPECT_FLOAT_EQ(lastY(), 1825.0f);
}

TEST_F(SceneCreditsTest, DrawsOnlyTheRowsInsideTheBand) {
    enterCredits();
    // One row of the fixture's tall glyph, which shows even when its top is
    // 40 pixels above the screen; the other rows have no glyphs here.
    Text& row = *credits()->getRows().front();
    row.setString("X");
    struct Case {
        float y;
        int probeY;
        bool drawn;
    };
    const Case cases[] = {{-40.0f, 0, false},
                          {-39.5f, 0, true},
                          {-10.0f, 0, true},
                          {239.5f, 239, true},
                          {240.0f, 239, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y = " << c.y);
        row.setPosition(100.0f, c.y);
        driver.draw();
        // The glyph is 12 pixels wide from x = 100, so 105 lies inside it and 200 on plain
        // background.
        EXPECT_EQ(pixel(105, c.probeY) == FixtureMedia::GLYPH, c.drawn);
        EXPECT_EQ(pixel(200, c.probeY), FixtureMedia::GENERAL);
    }
}

struct QuitInput {
    const char* name;
    uint16_t flags;
    bool touch;
    bool quits;
};

class SceneCreditsQuitTest : public SceneCreditsTest,
                             public ::testing::WithParamInterface<QuitInput> {
protected:
    // Hold and touch are both set from the parameter, so the touch case holds no flags and the
    // button cases never touch.
    void down() {
        driver.hold(GetParam().flags);
        if (GetParam().touch) {
            driver.touch(250, 30);
        }
    }
    void up() {
        driver.release();
        driver.lift();
    }
};

TEST_P(SceneCreditsQuitTest, OnlyANewPressQuits) {
    // Held from the menu into the credits: nothing.
    down();
    // Entered with the input already down, so the scene's first tick sees it held and must not
    // take it for a new press.
    enterCredits();
    driver.tick(50);
    EXPECT_TRUE(postedChanges().empty());

    up();
    // This tick lets the scene see the input released; without it the next down() would look like
    // the same long press.
    driver.tick();
    down();
    driver.tick();
    if (GetParam().quits) {
        EXPECT_EQ(postedChanges(), std::vector<std::string>{"quit"});
        driver.tick(20);
        // The comparison above emptied the channel, so anything found here was posted during the
        // 20 held ticks.
        EXPECT_TRUE(postedChanges().empty()) << "held, it quits once";
    } else {
        driver.tick(20);
        EXPECT_TRUE(postedChanges().empty());
    }
}

TEST_P(SceneCreditsQuitTest, APressQuitsAfterTheScrollHasStopped) {
    enterCredits();
    // More than the 5684 ticks the scroll takes, so the press comes when the rows are at rest.
    driver.tick(6000);
    ASSERT_LE(lastY(), 120.0f);
    down();
    driver.tick();
    EXPECT_EQ(postedChanges().size(), GetParam().quits ? 1u : 0u);
}

// The test framework accepts only letters, digits and underscores in these names, and each must be
// unique.
std::string quitInputName(const ::testing::TestParamInfo<QuitInput>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SceneCreditsQuitTest,
    ::testing::Values(
        QuitInput{"Touch", 0, true, true}, QuitInput{"Button0", INPUT_BUTTON0, false, true},
        QuitInput{"Button1", INPUT_BUTTON1, false, true},
        QuitInput{"Button2", INPUT_BUTTON2, false, true},
        QuitInput{"Button3", INPUT_BUTTON3, false, true},
        QuitInput{"Button6", INPUT_BUTTON6, false, true},
        QuitInput{"Stick", INPUT_RIGHT | INPUT_UP | INPUT_LEFT | INPUT_DOWN, false, false},
        QuitInput{"OtherButtons", INPUT_BUTTON4 | INPUT_BUTTON5 | INPUT_BUTTON8 | INPUT_BUTTON9,
                  false, false}),
    quitInputName);

// With the game's own font in media/ under the working directory (the build
// directory), every row must fit on the screen.
class SceneCreditsRealFontTest : public ClosesWindowAtEnd {};

TEST_F(SceneCreditsRealFontTest, EveryRowFitsOnTheScreen) {
    SceneDriver driver;
    // One glyph per size stands for the whole font; if any of the three cannot be opened, the test
    // is skipped rather than failed.
    for (const char* glyph :
         {"media/font_A_small.png", "media/font_A_medium.png", "media/font_A_large.png"}) {
        if (FILE* f = std::fopen(glyph, "rb")) {
            std::fclose(f);
        } else {
            GTEST_SKIP() << "no " << glyph << " in the build directory";
        }
    }
    driver.enter("credits");
    for (const auto& row : credits()->getRows()) {
        SCOPED_TRACE(row->getString());
        if (!row->getString().empty()) {
            // A text without glyphs would have no width and pass the edge checks below without
            // proving anything.
            EXPECT_GT(row->getWidth(), 0);
        }
        EXPECT_GE(row->getPosition().x, 0.0f);
        EXPECT_LE(row->getPosition().x + row->getWidth(), 320.0f);
    }
}

} // namespace
