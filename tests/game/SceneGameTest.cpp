// SPDX-License-Identifier: MIT
#include "GameFixture.h"

#include "Image.h"
#include "ResourceManager.h"
#include "game/HudLayout.h"
#include "game/ScreenSize.h"

namespace {

// Runs whole updates to check how a level starts, ends, pauses and takes input, and what the scene
// leaves behind for the next one. Level and score come in on the game channel before the scene is
// entered. At the end a scene change goes out on the application channel, with either the next
// level and score on the game channel or the final score on the highscore channel. Draining
// empties a channel, so a check that nothing was posted yet also clears the way for the next one.
// The option text below keeps one load on the counter, since a level with none and no crates is
// won at its first update.
const std::string ENDLESS = "amountoftrucks=1\n";

using Messages = std::vector<tamo::Message>;

class GameScene : public GameFixture {};

// Empties both channels, so it can check a hand-over only once. A failed size check leaves this
// helper before the element is read.
void expectHandOverToHighscore(int score) {
    const Messages app = SceneDriver::drain(tamo::CHANNEL_APPLICATION);
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(app[0].getKind(), tamo::MESSAGE_CHANGE_SCENE);
    EXPECT_EQ(app[0].getName(), "highscore");
    const Messages high = SceneDriver::drain(tamo::CHANNEL_HIGHSCORE);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_EQ(high[0].getKind(), tamo::MESSAGE_FINAL_SCORE);
    EXPECT_EQ(high[0].getValue(), score);
}

TEST_F(GameScene, MissingLevelHandsTheScoreOnAtOnce) {
    // No level 4 is written, and no update is run: the hand-over happens on entering.
    play(4, 375);
    EXPECT_TRUE(game().getTiles().empty());
    expectHandOverToHighscore(375);
}

TEST_F(GameScene, ScoreIsCarriedInOrStartsAtZero) {
    writeLevel(2, {"", ".BBJ"}, ENDLESS);
    EXPECT_EQ(play(2, 420).getScore(), 420);
    // Only the level is posted this time, so the 420 of the run before must not linger in the
    // scene.
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::level(2));
    driver.enter("game");
    EXPECT_EQ(game().getScore(), 0);
    EXPECT_EQ(game().getLevel(), 2);
}

TEST_F(GameScene, WonLevelPostsTheNextLevel300UpdatesLater) {
    // With nothing on the counter and no crates on the board, the first update wins the level.
    writeLevel(5, {"", ".BBJ"}, "amountoftrucks=0\n");
    SceneGame& g = play(5, 60);
    driver.tick();
    EXPECT_TRUE(g.isEnding());
    EXPECT_TRUE(g.isWon());
    EXPECT_TRUE(g.getOverlayName().empty()) << "the result shows from the next update";
    driver.tick();
    EXPECT_EQ(g.getOverlayName(), "text win");
    EXPECT_EQ(g.getSoundPlays("win"), 1);
    // This makes 300 updates in all, still one short: the level ended in the first, and the
    // message comes 300 updates after it, in the 301st.
    driver.tick(298);
    EXPECT_TRUE(SceneDriver::drain(tamo::CHANNEL_APPLICATION).empty());
    EXPECT_EQ(g.getSoundPlays("win"), 1);
    driver.tick();
    const Messages app = SceneDriver::drain(tamo::CHANNEL_APPLICATION);
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(app[0].getName(), "game");
    const Messages next = SceneDriver::drain(tamo::CHANNEL_GAME);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].getKind(), tamo::MESSAGE_LEVEL);
    // Level 5 plus one. The score goes along unchanged, because winning in itself adds nothing.
    EXPECT_EQ(next[0].getValue(), 6);
    EXPECT_EQ(next[1].getKind(), tamo::MESSAGE_SCORE);
    EXPECT_EQ(next[1].getValue(), 60);
}

TEST_F(GameScene, FifthWrongCrateLosesAtTheNextUpdate) {
    writeLevel(2, {"", ".BBJL"}, ENDLESS);
    SceneGame& g = play(2, 80);
    BoardObject crate;
    crate.kind = KIND_CRATE;
    crate.colour = 1;
    for (int i = 0; i < 5; ++i) {
        g.deliverCrate(crate, *tile(3, 1));
    }
    // A delivery only counts the lost life. The end of the level is decided in the next update.
    EXPECT_FALSE(g.isEnding());
    driver.tick();
    EXPECT_TRUE(g.isEnding());
    EXPECT_FALSE(g.isWon());
    // A loss shows its banner in the very update that ends the level, where a win shows it one
    // update later.
    EXPECT_EQ(g.getOverlayName(), "text fail");
    EXPECT_EQ(g.getSoundPlays("fail"), 1);
    const int tick = g.getTick();
    // 1 + 298 = 299 updates, so the hand-over falls on the 300th, counting the one that ended the
    // level.
    driver.tick(298);
    EXPECT_EQ(g.getTick(), tick) << "no game ticks after the end";
    EXPECT_TRUE(SceneDriver::drain(tamo::CHANNEL_APPLICATION).empty());
    EXPECT_EQ(g.getSoundPlays("fail"), 1);
    EXPECT_NEAR(g.getOverlay()->getPosition().y, 120.0f, 1.0f) << "the banner slid to the middle";
    driver.tick();
    expectHandOverToHighscore(80);
}

TEST_F(GameScene, LastCrateAlsoFifthWrongOneWinsFirst) {
    // The counter is already 0; one crate is on its way to the wrong gate.
    writeLevel(2, {"", "V.BBJL"}, "cratespeed=200000\namountoftrucks=0\n");
    SceneGame& g = play(2);
    BoardObject* truck = tile(0, 1);
    // Must come before the first update: with the counter at 0, an empty board would be won at
    // once.
    g.spawnCrate(*truck, *tile(2, 1));
    BoardObject* crate = lastCrate();
    ASSERT_NE(crate, nullptr);
    crate->colour = 1; // the blue gate at (4,1) is wrong for it
    BoardObject wrong;
    wrong.kind = KIND_CRATE;
    wrong.colour = 1;
    // Four lives go by hand, which leaves the fifth to the crate on the belt.
    for (int i = 0; i < 4; ++i) {
        g.deliverCrate(wrong, *tile(4, 1));
    }
    int updates = 0;
    // The limit only stops a crate that never arrives.
    while (g.getLivesLost() < 5 && updates < 1000) {
        driver.tick();
        ++updates;
    }
    ASSERT_EQ(g.getLivesLost(), 5);
    // The delivery that costs the fifth life also takes the last crate off the board, and the same
    // update settles on a win.
    EXPECT_TRUE(g.isEnding());
    EXPECT_TRUE(g.isWon());
    // A further update sees five lost lives at its start and must not turn the win into a loss.
    driver.tick();
    EXPECT_TRUE(g.isWon());
    EXPECT_EQ(g.getOverlayName(), "text win");
    EXPECT_EQ(g.getSoundPlays("fail"), 0);
}

TEST_F(GameScene, PauseKeyTogglesOncePerPress) {
    writeLevel(2, {"", ".BBJ"}, ENDLESS);
    SceneGame& g = play(2);
    driver.tick(3);
    driver.hold(tamo::INPUT_BUTTON6);
    // The key stays down for five updates. If each one toggled, the odd number would also end in
    // pause, but the click count below would give that away.
    driver.tick(5);
    EXPECT_TRUE(g.isPaused());
    EXPECT_EQ(g.getOverlayName(), "text paused");
    EXPECT_EQ(g.getPauseButtonName(), "button pause active");
    const int tick = g.getTick();
    // The key has to be let go before a second press can count.
    driver.release();
    driver.tick(20);
    EXPECT_EQ(g.getTick(), tick) << "paused: no game ticks";
    driver.hold(tamo::INPUT_BUTTON6);
    driver.tick();
    driver.release();
    driver.tick();
    EXPECT_FALSE(g.isPaused());
    EXPECT_TRUE(g.getOverlayName().empty());
    EXPECT_EQ(g.getSoundPlays("click"), 2);
    // Two updates have run since the second press: the one that resumes and the one after the
    // release.
    EXPECT_EQ(g.getTick(), tick + 2) << "the update that resumes already plays";
}

TEST_F(GameScene, PauseMenuQuitsWithLeftThenButton2OrButton1) {
    writeLevel(2, {"", ".BBJ"}, ENDLESS);
    // Each entry is the input held for one update. A 0 lets go, so that the next button counts as
    // a new press; right directly after left needs none, being a different button.
    const struct {
        const char* what;
        std::vector<uint16_t> presses;
        bool quits;
    } cases[] = {
        {"button 1 outside the pause menu", {tamo::INPUT_BUTTON1}, false},
        {"button 1 in the pause menu", {tamo::INPUT_BUTTON6, 0, tamo::INPUT_BUTTON1}, true},
        {"left then button 2",
         {tamo::INPUT_BUTTON6, 0, tamo::INPUT_LEFT, 0, tamo::INPUT_BUTTON2},
         true},
        {"left, right, then button 2",
         {tamo::INPUT_BUTTON6, 0, tamo::INPUT_LEFT, tamo::INPUT_RIGHT, 0, tamo::INPUT_BUTTON2},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Entering the level again clears the pause and selection that the case before left
        // behind.
        SceneGame& g = play(2, 55);
        for (uint16_t flags : c.presses) {
            driver.hold(flags);
            driver.tick();
        }
        driver.release();
        driver.tick();
        EXPECT_EQ(g.isQuitting(), c.quits);
        if (!c.quits) {
            continue;
        }
        EXPECT_EQ(g.getQuitButtonName(), "button quit active");
        // The update of the press, the one after the release and these 47 make 49. The 50th hands
        // over.
        driver.tick(47); // the quit is 49 updates old now: one more to go
        EXPECT_TRUE(SceneDriver::drain(tamo::CHANNEL_APPLICATION).empty());
        EXPECT_EQ(g.getOverlayName(), "text paused") << "the pause banner stays up";
        driver.tick();
        expectHandOverToHighscore(55);
    }
}

TEST_F(GameScene, TouchTogglesTheSwitchAndButton2TheCursorSwitch) {
    writeLevel(2, {"", "", "", "", "", "", "", "", "", ".........F"}, ENDLESS);
    SceneGame& g = play(2);
    BoardObject* sw = tile(9, 9);
    const tamo::Vector2f at = g.toScreen(sw->position);
    // A touch 5 pixels beside the switch still counts as on it.
    driver.touch(at.x + 5, at.y);
    driver.tick(3); // held: one toggle only
    driver.lift();
    driver.tick();
    // The switch starts with its state true, so false shows an odd number of toggles, and the
    // sound count narrows that to one.
    EXPECT_FALSE(sw->state);
    EXPECT_EQ(g.getSoundPlays("switch"), 1);

    driver.hold(tamo::INPUT_DOWN);
    // Holding down moves the cursor onto the only switch on the board.
    driver.tick(10);
    ASSERT_EQ(g.getSelectedSwitch(), sw);
    driver.hold(tamo::INPUT_BUTTON2);
    // Button 2 held for five updates toggles once, like a held touch.
    driver.tick(5);
    EXPECT_TRUE(sw->state);
    driver.release();
    driver.tick();
    EXPECT_EQ(g.getSoundPlays("switch"), 2);

    driver.touch(10, 200); // far from any switch: only clears the cursor
    driver.tick();
    driver.lift();
    driver.tick();
    EXPECT_EQ(g.getSelectedSwitch(), nullptr);
    EXPECT_TRUE(sw->state);
}

TEST_F(GameScene, TouchOnThePauseButtonPausesAndQuitButtonQuitsDisplay) {
    tamo::Image& pause = tamo::ResourceManager::getInstance()->getImage("button pause");
    // A width of 0 means that the picture is missing. The button positions are worked out from the
    // widths, so the test would have nothing to aim at.
    if (pause.getWidth() == 0) {
        GTEST_SKIP() << "needs the button pictures in media/";
    }
    writeLevel(2, {"", ".BBJ"}, ENDLESS);
    SceneGame& g = play(2);
    const int w = static_cast<int>(pause.getWidth());
    const int top = HudLayout::BUTTON_TOP;
    // Aims at the middle of the button. Half the width serves for the height too, as the buttons
    // are square.
    driver.touch(HudLayout::pauseLeft(ScreenSize::WIDTH, w) + w / 2.0f, top + w / 2.0f);
    driver.tick();
    // The finger has to come up before the quit button can get a touch of its own.
    driver.lift();
    driver.tick();
    EXPECT_TRUE(g.isPaused());
    const int q =
        static_cast<int>(tamo::ResourceManager::getInstance()->getImage("button quit").getWidth());
    // The place of the quit button depends on both widths.
    driver.touch(HudLayout::quitLeft(ScreenSize::WIDTH, w, q) + q / 2.0f, top + w / 2.0f);
    driver.tick();
    // The press alone starts the quit, without waiting for the lift.
    EXPECT_TRUE(g.isQuitting());
}

} // namespace
