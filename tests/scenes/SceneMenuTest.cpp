// SPDX-License-Identifier: MIT
#include "scenes/SceneMenu.h"
#include "FrontEndHelpers.h"
#include "Input.h"
#include "Music.h"
#include "ResourceManager.h"
#include "scenes/MenuLayout.h"

#include <gtest/gtest.h>

using namespace tamo;

namespace {

// Checks how the menu scene turns touches, stick and buttons into a selected entry and then into a
// posted scene change, and covers its music and highlight. Entries are numbered 0 to 3 from the
// top, with -1 for no selection. A touch selects at once and confirms when lifted, while the stick
// selects and button 2 confirms. The tests read the outcome from getSelected, the click count and
// the posted messages, and a changed input needs a tick before its effect can be read.
class SceneMenuTest : public FrontEndTest {
protected:
    SceneMenu* menu() { return static_cast<SceneMenu*>(driver.app->findScene("menu")); }
    void enterMenu() {
        driver.enter("menu");
        ASSERT_EQ(driver.currentName(), "menu");
    }
};

// Where the touch misses the entries, selected is -1 and scene is null.
struct TouchCase {
    float x, y;
    int selected;      // right after the touch
    const char* scene; // posted when the finger is lifted there, or null
};

class SceneMenuTouchTest : public SceneMenuTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(SceneMenuTouchTest, TouchSelectsWithAClickAndLiftConfirms) {
    const TouchCase c = GetParam();
    enterMenu();
    // A tick without a finger comes first, because the menu ignores a touch that was already there
    // when it was entered.
    driver.tick();
    driver.touch(c.x, c.y);
    driver.tick();
    EXPECT_EQ(menu()->getSelected(), c.selected);
    EXPECT_EQ(clicksPlayed(), c.selected >= 0 ? 1 : 0);
    EXPECT_TRUE(postedChanges().empty());

    driver.lift();
    driver.tick();
    std::vector<std::string> expected;
    if (c.scene != nullptr) {
        expected.push_back(c.scene);
    }
    EXPECT_EQ(postedChanges(), expected);
}

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// TouchCase; without it a failing case would be printed as raw bytes.
void PrintTo(const TouchCase& c, std::ostream* out) {
    *out << "(" << c.x << ", " << c.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    HitBoxes, SceneMenuTouchTest,
    // The corners of the boxes and the first pixels outside them, from the
    // layout the menu and its picture share.
    ::testing::Values(
        TouchCase{60, 160, 2, "highscore"}, TouchCase{MenuLayout::LEFT, MenuLayout::TOP, 0, "game"},
        TouchCase{MenuLayout::RIGHT, MenuLayout::entryTop(1) - 1, 0, "game"},
        TouchCase{60, MenuLayout::entryTop(1), 1, "howtoplay"},
        TouchCase{MenuLayout::RIGHT, MenuLayout::entryTop(4) - 1, 3, "credits"},
        TouchCase{60, MenuLayout::entryTop(4), -1, nullptr}, TouchCase{60, 239, -1, nullptr},
        TouchCase{MenuLayout::RIGHT + 1, 100, -1, nullptr},
        TouchCase{MenuLayout::LEFT - 1, 100, -1, nullptr},
        TouchCase{60, MenuLayout::TOP - 1, -1, nullptr}, TouchCase{200, 160, -1, nullptr}),
    [](const ::testing::TestParamInfo<TouchCase>& info) {
        // (60, 160) becomes At60x160. Test names may hold no dots or minus signs and have to be
        // unique, so two cases must not share the same whole-pixel coordinates.
        return "At" + std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
    });

TEST_F(SceneMenuTest, NewTouchOutsideTheEntriesDropsTheStickSelection) {
    enterMenu();
    press(INPUT_DOWN);
    press(INPUT_DOWN);
    ASSERT_EQ(menu()->getSelected(), 1);
    driver.release();
    // The column of entries ends at x = 104, so this touch hits none of them and clears the
    // selection made by the stick.
    driver.touch(200, 100);
    driver.tick();
    EXPECT_EQ(menu()->getSelected(), -1);
    driver.lift();
    driver.tick();
    EXPECT_TRUE(postedChanges().empty());
}

TEST_F(SceneMenuTest, SlidingOffAnEntryCancelsItForGood) {
    struct Slide {
        float x, y;
    };
    // Off the column, onto the next entry, above the first entry.
    for (Slide off : {Slide{200, 100}, Slide{60, 130}, Slide{60, 70}}) {
        SCOPED_TRACE(testing::Message() << "slide to " << off.x << ", " << off.y);
        enterMenu();
        driver.tick();
        driver.touch(60, 100);
        driver.tick();
        ASSERT_EQ(menu()->getSelected(), 0);
        // The touch began in entry 0, rows 79 to 115. Row 130 lies in entry 1, yet sliding there
        // selects neither.
        driver.moveTo(off.x, off.y);
        driver.tick();
        EXPECT_EQ(menu()->getSelected(), -1);
        // Back onto the entry it started on: still nothing.
        driver.moveTo(60, 100);
        driver.tick();
        EXPECT_EQ(menu()->getSelected(), -1);
        driver.lift();
        driver.tick();
        EXPECT_TRUE(postedChanges().empty());
    }
}

TEST_F(SceneMenuTest, MovingWithinTheEntryKeepsIt) {
    enterMenu();
    driver.tick();
    driver.touch(20, 155);
    driver.tick();
    // Entry 2 starts at row 79 + 2 * 37 = 153 and ends at row 189, so this is its last row and the
    // finger is still inside.
    driver.moveTo(100, 189);
    driver.tick();
    EXPECT_EQ(menu()->getSelected(), 2);
    driver.lift();
    driver.tick();
    EXPECT_EQ(postedChanges(), std::vector<std::string>{"highscore"});
}

TEST_F(SceneMenuTest, InputsHeldFromThePreviousScreenDoNothing) {
    // A stick held on entering.
    driver.hold(INPUT_DOWN);
    enterMenu();
    driver.tick(5);
    EXPECT_EQ(menu()->getSelected(), -1);
    press(INPUT_DOWN);
    EXPECT_EQ(menu()->getSelected(), 0);

    // The finger that left the splash, held on and lifted over an entry.
    driver.release();
    driver.enter("splash");
    driver.touch(60, 100);
    driver.tick(); // the splash asks for the menu
    // The finger stays down across the change of scene, so to the menu this is no new touch.
    driver.tick(3);
    ASSERT_EQ(driver.currentName(), "menu");
    EXPECT_EQ(menu()->getSelected(), -1);
    driver.lift();
    driver.tick();
    EXPECT_TRUE(postedChanges().empty());
    EXPECT_EQ(clicksPlayed(), 0);

    // The credits button held on entering.
    driver.hold(INPUT_BUTTON6);
    enterMenu();
    driver.tick(3);
    EXPECT_TRUE(postedChanges().empty());
}

TEST_F(SceneMenuTest, StickStepsOnePressAtATimeWithoutWrapping) {
    enterMenu();
    struct Step {
        uint16_t flags;
        int selected;
    };
    // From no selection, up goes to entry 0 just as down does. The ends hold: up at 0 stays at 0,
    // and down at 3 stays at 3 both times.
    const Step steps[] = {{INPUT_UP, 0},   {INPUT_UP, 0},   {INPUT_DOWN, 1}, {INPUT_DOWN, 2},
                          {INPUT_DOWN, 3}, {INPUT_DOWN, 3}, {INPUT_DOWN, 3}, {INPUT_UP, 2}};
    for (const Step& s : steps) {
        press(s.flags);
        EXPECT_EQ(menu()->getSelected(), s.selected);
        // Holding on moves nothing further.
        driver.tick(20);
        EXPECT_EQ(menu()->getSelected(), s.selected);
    }
    EXPECT_EQ(clicksPlayed(), 0);
    EXPECT_TRUE(postedChanges().empty());
}

TEST_F(SceneMenuTest, FirstDownPressFromNothingSelectsPlay) {
    enterMenu();
    press(INPUT_DOWN);
    EXPECT_EQ(menu()->getSelected(), 0);
}

TEST_F(SceneMenuTest, ButtonTwoConfirmsTheSelectedEntryWithoutAClick) {
    const char* const scenes[] = {"game", "howtoplay", "highscore", "credits"};
    for (int entry = 0; entry < 4; ++entry) {
        SCOPED_TRACE(scenes[entry]);
        enterMenu();
        // The first press goes from nothing to entry 0, so entry n takes n + 1 presses: four for
        // the credits.
        for (int i = 0; i <= entry; ++i) {
            press(INPUT_DOWN);
        }
        ASSERT_EQ(menu()->getSelected(), entry);
        press(INPUT_BUTTON2);
        EXPECT_EQ(postedChanges(), std::vector<std::string>{scenes[entry]});
        // Play also posts its level and score on this channel; they are taken out so that they do
        // not remain for the next round.
        SceneDriver::drain(CHANNEL_GAME);
    }
    EXPECT_EQ(clicksPlayed(), 0);
}

TEST_F(SceneMenuTest, ButtonTwoDoesNothingWithoutASelectionOrWhileTheStickIsHeld) {
    enterMenu();
    press(INPUT_BUTTON2);
    EXPECT_TRUE(postedChanges().empty());

    press(INPUT_DOWN);
    ASSERT_EQ(menu()->getSelected(), 0);
    // Down was held already, so the selection stays at 0, and button 2 does not confirm while the
    // stick is pushed.
    driver.hold(INPUT_DOWN | INPUT_BUTTON2);
    driver.tick(3);
    EXPECT_TRUE(postedChanges().empty());
    EXPECT_EQ(menu()->getSelected(), 0);
}

TEST_F(SceneMenuTest, ButtonSixOpensTheCreditsWhateverIsSelected) {
    enterMenu();
    press(INPUT_BUTTON6);
    EXPECT_EQ(postedChanges(), std::vector<std::string>{"credits"});
    driver.tick(5);
    EXPECT_TRUE(postedChanges().empty()) << "held, it posts only once";

    enterMenu();
    // Two presses select entry 1, how to play, yet button 6 leads to the credits and not there.
    press(INPUT_DOWN);
    press(INPUT_DOWN);
    press(INPUT_BUTTON6);
    EXPECT_EQ(postedChanges(), std::vector<std::string>{"credits"});
}

TEST_F(SceneMenuTest, PlayStartsLevelOneWithScoreZeroAndFadesTheMusicOut) {
    enterMenu();
    Music& music = ResourceManager::getInstance()->getMusic("menu");
    ASSERT_TRUE(music.isPlaying());
    ASSERT_TRUE(Mix_PlayingMusic());
    // Unless the music is playing and not yet fading at this point, the last check would pass even
    // if play did nothing to it.
    ASSERT_NE(Mix_FadingMusic(), MIX_FADING_OUT);

    press(INPUT_DOWN);
    press(INPUT_BUTTON2);
    EXPECT_EQ(postedChanges(), std::vector<std::string>{"game"});
    std::vector<Message> game = SceneDriver::drain(CHANNEL_GAME);
    ASSERT_EQ(game.size(), 2u);
    EXPECT_EQ(game[0].getKind(), MESSAGE_LEVEL);
    EXPECT_EQ(game[0].getValue(), 1);
    EXPECT_EQ(game[1].getKind(), MESSAGE_SCORE);
    EXPECT_EQ(game[1].getValue(), 0);
    // The fade takes 100 ms of the mixer's own time; it may be over already.
    EXPECT_TRUE(Mix_FadingMusic() == MIX_FADING_OUT || !Mix_PlayingMusic());
}

TEST_F(SceneMenuTest, MenuMusicStartsOnlyWhenItIsNotTheCurrentMusic) {
    ResourceManager* resources = ResourceManager::getInstance();
    // Kept by reference, since Music::current is compared with its address below.
    Music& menuMusic = resources->getMusic("menu");
    enterMenu();
    ASSERT_EQ(Music::current, &menuMusic);

    // Through the tutorial and back: the menu music is still the current
    // one, so the menu must not start it again. Halting the stream shows
    // whether it was restarted.
    press(INPUT_DOWN);
    press(INPUT_DOWN);
    press(INPUT_BUTTON2);
    driver.release();
    driver.tick();
    ASSERT_EQ(driver.currentName(), "howtoplay");
    // Stops the mixer directly, without going through Music, so current still points to the menu
    // music while nothing is heard.
    Mix_HaltMusic();
    driver.enter("menu");
    EXPECT_EQ(Music::current, &menuMusic);
    EXPECT_FALSE(Mix_PlayingMusic()) << "the menu music was restarted";

    // After another music (as the game plays its own) the menu starts its
    // music again.
    resources->getMusic("game").play();
    ASSERT_FALSE(menuMusic.isPlaying());
    driver.enter("menu");
    EXPECT_EQ(Music::current, &menuMusic);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(SceneMenuTest, DrawShowsTheHighlightOverTheSelectedEntryOnly) {
    enterMenu();
    driver.draw();
    EXPECT_EQ(pixel(60, 100), FixtureMedia::TITLE);

    for (int entry = 0; entry < 4; ++entry) {
        SCOPED_TRACE(entry);
        press(INPUT_DOWN);
        driver.draw();
        // Entries are 37 rows high from row 79: entry 1 covers rows 116 to 152, in columns 18 to
        // 104. The checks below take two opposite corners inside and one pixel just beyond each
        // side.
        const int top = 79 + 37 * entry;
        EXPECT_EQ(pixel(18, top), FixtureMedia::HIGHLIGHT);
        EXPECT_EQ(pixel(104, top + 36), FixtureMedia::HIGHLIGHT);
        EXPECT_EQ(pixel(17, top), FixtureMedia::TITLE);
        EXPECT_EQ(pixel(105, top), FixtureMedia::TITLE);
        EXPECT_EQ(pixel(60, top - 1), FixtureMedia::TITLE);
        EXPECT_EQ(pixel(60, top + 37), FixtureMedia::TITLE);
    }
}

} // namespace
