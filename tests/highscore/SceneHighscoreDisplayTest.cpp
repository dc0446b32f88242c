// SPDX-License-Identifier: MIT
#include "ColourKey.h"
#include "MediaScope.h"
#include "SceneDriver.h"
#include "TemporaryDirectory.h"
#include "TestFiles.h"
#include "highscore/HighscoreLayout.h"
#include "highscore/SceneHighscore.h"

#include "Input.h"
#include "Message.h"
#include "Music.h"
#include "ResourceManager.h"
#include "ResourceTable.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sstream>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace tamo;

namespace {

// Somewhere to go when a test leaves the highscore scene, whether or not the
// real menu is linked in.
class IdleScene : public Scene {
public:
    IdleScene() : Scene("highscore test idle") {}
    void enter() override {}
    void leave() override {}
    void update() override {}
    void draw() override {}
};
// Not deleted here, so the scene outlasts every test. Tests reach it by its name through
// driver.enter, not through this pointer.
IdleScene* const idle = new IdleScene();

// A tenth of a second of silence, 22050 Hz, mono, 16 bits.
void writeSilentWav(const std::string& path) {
    testfiles::writeWav(path, 2205, 22050, 0);
}

// Ten entries, best first, in the form in which the table is saved. The last score is the bar for
// a new result: 251 and 300 get a keyboard in the tests below, 250 only ties and gets none.
const char* const DEFAULT_FILE = "25000=Your mom\n20000=Tolvane\n16250=Quarnix4\n12500=Pilvo\n"
                                 "10000=Zef\n7500=Average Joe\n5000=mr L337\n2500=Novice\n"
                                 "1250=Newbie\n250=Noob\n";

// Runs the real highscore scene tick by tick, with its highscore file in a temporary directory.
// Scores go in through the highscore channel, and a wish to leave comes out on the application
// channel, where askedForMenu finds it.
class SceneHighscoreDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        // Media come from the build directory, loaded here with the window
        // open: whatever ran before may have loaded them without one. The
        // highscore file is then read and written in a directory of the
        // test's own.
        media = std::make_unique<MediaScope>(".");
        // TearDown goes back there, so the process no longer stands in dir when the fixture
        // destroys it.
        previousDirectory = media->oldDirectory();
        ASSERT_FALSE(dir.path.empty());
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
        // The cast gives null for a missing scene as well as for one of another type. The pointer
        // is only borrowed from the application.
        scene = dynamic_cast<SceneHighscore*>(driver.app->findScene("highscore"));
        ASSERT_NE(scene, nullptr);
        // What an earlier test left waiting would otherwise count as a score to enter or as a wish
        // for the menu.
        SceneDriver::drain(CHANNEL_APPLICATION);
        SceneDriver::drain(CHANNEL_HIGHSCORE);
    }
    void TearDown() override {
        // Input is let go and one tick run with it released, so that no button or finger is still
        // down when the next test starts.
        driver.release();
        driver.lift();
        driver.tick();
        ASSERT_EQ(chdir(previousDirectory.c_str()), 0);
        media.reset();
    }

    void enterAfterGame(int score) {
        // The score has to be waiting before the scene is entered, because entering is when the
        // scene empties this channel.
        MessageQueue::getInstance()->post(CHANNEL_HIGHSCORE, Message::finalScore(score));
        driver.enter("highscore");
    }
    // True when the last tick asked to go to the menu.
    bool askedForMenu() {
        // Looking empties the channel, so one request is reported once. A second call without a
        // new request gives false, which the tests use to show that a held press does not ask
        // again.
        bool asked = false;
        for (const Message& m : SceneDriver::drain(CHANNEL_APPLICATION)) {
            asked = asked || (m.getKind() == MESSAGE_CHANGE_SCENE && m.getName() == "menu");
        }
        return asked;
    }
    // One tick with the finger down and one with it up, so that the next tap counts as a new
    // touch.
    void tapAt(float x, float y) {
        driver.touch(x, y);
        driver.tick();
        driver.lift();
        driver.tick();
    }
    // The centre of the key typing c, on the fully shown panel.
    static std::pair<float, float> keyCentre(char c) {
        // A keyboard of its own serves as the map, so this works whatever the scene shows. Key
        // positions leave out the sliding offset, so tapping them hits the keys only once the
        // panel is in. Q at (12, 120), 28 pixels square, gives (26, 134).
        Keyboard probe(14);
        for (const Key& key : probe.getKeys()) {
            if (key.getCharacter() == c) {
                return {key.getPosition().x + key.getSize().x / 2,
                        key.getPosition().y + key.getSize().y / 2};
            }
        }
        // A character that no key types gives a point off the screen.
        return {-1, -1};
    }
    // A newline is character 10, the return key's, so "X\n" types X and confirms it.
    void typeByTouch(const std::string& name) {
        for (char c : name) {
            const auto centre = keyCentre(c);
            tapAt(centre.first, centre.second);
        }
    }
    // Rows lie flat, three texts to a place: for place p counted from 0, 3p is the rank, 3p + 1
    // the name and 3p + 2 the score. The tenth place's name is therefore 28. An index past the end
    // throws.
    std::string rowText(size_t index) const { return scene->getRows().at(index)->getString(); }
    std::string fileText() const { return readBytes(dir.file("highscores.ksv")); }
    bool fileExists() const { return std::filesystem::exists(dir.file("highscores.ksv")); }

    SceneDriver driver;
    TemporaryDirectory dir;
    std::string previousDirectory;
    std::unique_ptr<MediaScope> media; // the build's media, loaded while the test runs
    SceneHighscore* scene = nullptr;
};

} // namespace

TEST_F(SceneHighscoreDisplay, FromTheMenuShowsTheDefaultsAndWritesNothing) {
    driver.enter("highscore");
    EXPECT_EQ(driver.currentName(), "highscore");
    EXPECT_EQ(scene->getKeyboard(), nullptr);
    EXPECT_EQ(scene->getNewEntry(), nullptr);
    EXPECT_EQ(scene->getTitle().getString(), "HIGHSCORES");
    // Centred on the 320 pixel wide screen by the title's own width.
    EXPECT_FLOAT_EQ(scene->getTitle().getPosition().x,
                    160.0f - 0.5f * static_cast<float>(scene->getTitle().getWidth()));
    EXPECT_EQ(scene->getTitle().getPosition().y, 2.0f);

    const std::vector<const Text*> rows = scene->getRows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rowText(0), "1.");
    EXPECT_EQ(rowText(1), "Your mom");
    EXPECT_EQ(rowText(2), "25.000");
    EXPECT_EQ(rowText(27), "10.");
    EXPECT_EQ(rowText(28), "Noob");
    EXPECT_EQ(rowText(29), "250");
    // Rows are 20 pixels apart, from 35 for the first to 215 for the tenth. Rank and name start at
    // fixed columns, while scores end at one common edge, 320 - 30 = 290, so their x depends on
    // the width of their text.
    for (size_t p = 0; p < 10; ++p) {
        const float y = 35.0f + 20.0f * static_cast<float>(p);
        EXPECT_EQ(rows[3 * p]->getPosition().x, 30.0f);
        EXPECT_EQ(rows[3 * p + 1]->getPosition().x, 60.0f);
        EXPECT_EQ(rows[3 * p + 2]->getPosition().x,
                  static_cast<float>(320 - rows[3 * p + 2]->getWidth() - 30));
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(rows[3 * p + k]->getPosition().y, y);
            EXPECT_EQ(rows[3 * p + k]->getSize(), TEXT_MEDIUM);
        }
    }
    driver.tick(10);
    driver.draw();
    // Leaving is what empties the table and the rows. It is also the last moment at which a file
    // could have been written.
    driver.enter("highscore test idle");
    EXPECT_FALSE(fileExists());
    EXPECT_TRUE(scene->getTable().isEmpty());
    EXPECT_TRUE(scene->getRows().empty());
}

TEST_F(SceneHighscoreDisplay, ViewingLeavesAnExistingFileAlone) {
    // Only the first equals sign separates score from name, so this name is "A=B". The last line
    // has no newline, which a rewritten file would show.
    const std::string file = "300=A=B\n5=last";
    writeBytes(dir.file("highscores.ksv"), file);
    // The 5 ties with the lowest entry and gets no keyboard although the table holds just two: a
    // result is measured against the last score, not against the number of free places.
    enterAfterGame(5);
    EXPECT_EQ(scene->getKeyboard(), nullptr);
    EXPECT_EQ(rowText(1), "A=B");
    driver.tick(5);
    driver.hold(INPUT_BUTTON2);
    driver.tick();
    EXPECT_TRUE(askedForMenu());
    driver.enter("highscore test idle");
    EXPECT_EQ(fileText(), file);
}

TEST_F(SceneHighscoreDisplay, APressHeldFromBeforeMustBeReleasedFirst) {
    // Held before entering, as when the press that opened the scene is still down. These 20 ticks
    // must not count as a press, and one tick with the button up is needed before the next one
    // does.
    driver.hold(INPUT_BUTTON2);
    driver.enter("highscore");
    driver.tick(20);
    EXPECT_FALSE(askedForMenu());
    driver.release();
    driver.tick();
    driver.hold(INPUT_BUTTON2);
    driver.tick();
    EXPECT_TRUE(askedForMenu());
    driver.tick(5);
    EXPECT_FALSE(askedForMenu()) << "one press leads away once";
}

TEST_F(SceneHighscoreDisplay, OnlyTouchesAndTheSelectButtonsLeave) {
    driver.enter("highscore");
    driver.tick();
    // The four directions and the remaining buttons, each held for three ticks so that a late
    // reaction would show as well.
    for (uint16_t flags : {INPUT_RIGHT, INPUT_UP, INPUT_LEFT, INPUT_DOWN, INPUT_BUTTON4,
                           INPUT_BUTTON5, INPUT_BUTTON8, INPUT_BUTTON9}) {
        driver.hold(flags);
        driver.tick(3);
        driver.release();
        driver.tick();
        EXPECT_FALSE(askedForMenu()) << flags;
    }
    for (uint16_t flags :
         {INPUT_BUTTON0, INPUT_BUTTON1, INPUT_BUTTON2, INPUT_BUTTON3, INPUT_BUTTON6}) {
        driver.hold(flags);
        driver.tick();
        EXPECT_TRUE(askedForMenu()) << flags;
        // Without a tick in the released state the next button would look like the same press
        // going on.
        driver.release();
        driver.tick();
    }
    driver.touch(10, 10);
    driver.tick();
    EXPECT_TRUE(askedForMenu());
}

TEST_F(SceneHighscoreDisplay, NameTypedByTouchIsShownAndSavedAndReturnDoesNotLeave) {
    enterAfterGame(300);
    ASSERT_NE(scene->getKeyboard(), nullptr);
    EXPECT_TRUE(scene->getKeyboard()->isShown());
    ASSERT_NE(scene->getNewEntry(), nullptr);
    // The blinking text is the very object in the row, not a copy: index 28 is the tenth place's
    // name.
    EXPECT_EQ(scene->getBlinkText(), scene->getRows()[28]);
    EXPECT_EQ(rowText(28), "");
    EXPECT_EQ(rowText(29), "300");
    EXPECT_FALSE(fileExists());

    // After 41 updates the panel is in to within a pixel, so that touches at the keys' resting
    // places hit them.
    driver.tick(41);
    // While the keyboard is up nothing leads away, not even the leave buttons.
    driver.hold(INPUT_BUTTON0 | INPUT_BUTTON3 | INPUT_BUTTON6);
    driver.tick(3);
    driver.release();
    driver.tick();
    // No key lies here, as all of them are below the text field.
    tapAt(5, 5);
    EXPECT_FALSE(askedForMenu());

    typeByTouch("ZED");
    // Until Return the name lives in the keyboard alone: the entry is not named, nothing is saved
    // and the blinking has not begun.
    EXPECT_EQ(scene->getKeyboard()->getFullText(), "ZED");
    EXPECT_FALSE(fileExists());
    EXPECT_EQ(scene->getBlinkCounter(), 0);
    EXPECT_FALSE(scene->isTableSaved());

    const auto ret = keyCentre(10);
    // The finger stays down on purpose, instead of a tapAt, so that the ticks below can show that
    // this same touch does not lead away.
    driver.touch(ret.first, ret.second);
    driver.tick();
    EXPECT_FALSE(scene->getKeyboard()->isShown());
    EXPECT_EQ(scene->getNewEntry()->getName(), "ZED");
    EXPECT_EQ(rowText(28), "ZED");
    EXPECT_EQ(scene->getBlinkCounter(), 500);
    EXPECT_TRUE(scene->isTableSaved());
    // The new result takes the tenth place and pushes Noob out, so the file is the default text up
    // to that line, followed by the new one.
    EXPECT_EQ(fileText(),
              std::string(DEFAULT_FILE).substr(0, std::string(DEFAULT_FILE).find("250=Noob")) +
                  "300=ZED\n");

    driver.tick(30);
    EXPECT_FALSE(askedForMenu()) << "the touch on Return must not also leave";
    driver.lift();
    driver.tick();
    driver.touch(100, 100);
    driver.tick();
    EXPECT_TRUE(askedForMenu());
}

TEST_F(SceneHighscoreDisplay, ReturnByButtonDoesNotLeaveUntilReleasedAndPressedAgain) {
    // One point above the tenth score, the smallest result that qualifies against the defaults.
    enterAfterGame(251);
    driver.tick(41);
    // Q, A, Z, Space, then right to Return.
    for (uint16_t push : {INPUT_DOWN, INPUT_DOWN, INPUT_DOWN, INPUT_DOWN, INPUT_RIGHT}) {
        driver.hold(push);
        driver.tick();
        driver.release();
        driver.tick();
    }
    ASSERT_NE(scene->getKeyboard()->getSelected(), nullptr);
    ASSERT_EQ(scene->getKeyboard()->getSelected()->getCharacter(), 10);
    driver.hold(INPUT_BUTTON2);
    driver.tick();
    EXPECT_TRUE(scene->getKeyboard()->isDone());
    driver.tick(20);
    EXPECT_FALSE(askedForMenu());
    // An empty name is stored as it is.
    EXPECT_EQ(scene->getNewEntry()->getName(), "");
    // Cuts out the last line. The search starts one character before the closing newline, so it
    // finds the end of the line before, and adding 1 steps to the first character of "251=".
    EXPECT_EQ(fileText().substr(fileText().rfind('\n', fileText().size() - 2) + 1), "251=\n");
    driver.release();
    driver.tick();
    driver.hold(INPUT_BUTTON2);
    driver.tick();
    EXPECT_TRUE(askedForMenu());
}

TEST_F(SceneHighscoreDisplay, NewNameBlinksInFourDarkPhasesThenStays) {
    enterAfterGame(20000);
    // A tie lands directly below the older entry, and that row blinks.
    EXPECT_EQ(rowText(4), "Tolvane");
    // Third place, so index 3 * 2 + 1 = 7.
    EXPECT_EQ(scene->getBlinkText(), scene->getRows()[7]);
    EXPECT_EQ(rowText(8), "20.000");
    EXPECT_FALSE(scene->isNewNameHidden()) << "steady while the name is typed";

    driver.tick(41);
    typeByTouch("AB");
    const auto ret = keyCentre(10);
    driver.touch(ret.first, ret.second);
    driver.tick();
    ASSERT_EQ(scene->getBlinkCounter(), 500);
    EXPECT_EQ(rowText(7), "AB");
    // Counted down from 500, the name is shown for 21 counts, then dark and shown by turns for 60
    // counts each. The last stretch, 59 to 0, is shown, so the blinking ends on a visible name.
    auto darkPhase = [](int counter) {
        return (counter >= 420 && counter <= 479) || (counter >= 300 && counter <= 359) ||
               (counter >= 180 && counter <= 239) || (counter >= 60 && counter <= 119);
    };
    // What the screen shows of the name's row: whether any pixel there is
    // not the bare background (black where the background is keyed out or
    // missing). Only asked once the keyboard has slid below the row.
    const Text& name = *scene->getBlinkText();
    const int left = static_cast<int>(name.getPosition().x);
    const int top = static_cast<int>(name.getPosition().y);
    const int right = left + name.getWidth();
    const int bottom = top + 20; // where the next row starts
    ASSERT_GT(name.getWidth(), 0);
    SDL_Surface* screen = driver.app->getWindow().getScreen();
    SDL_Surface* background = ResourceManager::getInstance()->getImage("general").getSurface();
    ASSERT_EQ(screen->format->BytesPerPixel, 2);
    // The pitch is in bytes and a pixel takes two, so half the pitch is the step from row to row.
    auto at = [](SDL_Surface* s, int x, int y) {
        return static_cast<const Uint16*>(s->pixels)[y * s->pitch / 2 + x];
    };
    // Compares the name's box with what the background alone would leave there and stops at the
    // first difference. Both surfaces stay locked while their pixels are read directly.
    auto nameShows = [&] {
        const bool keyed = background != nullptr && hasColourKey(background);
        bool shows = false;
        SDL_LockSurface(screen);
        if (background != nullptr) {
            SDL_LockSurface(background);
        }
        for (int y = top; y < bottom && !shows; ++y) {
            for (int x = left; x < right && !shows; ++x) {
                Uint32 bare = 0;
                // Beyond the picture's edges nothing is drawn, so black is expected there.
                if (background != nullptr && x < background->w && y < background->h) {
                    bare = at(background, x, y);
                    if (keyed && bare == colourKeyOf(background)) {
                        bare = 0;
                    }
                }
                shows = at(screen, x, y) != bare;
            }
        }
        if (background != nullptr) {
            SDL_UnlockSurface(background);
        }
        SDL_UnlockSurface(screen);
        return shows;
    };
    int looked = 0, dark = 0;
    // 501 passes, each looking at the state before the tick that lowers the counter by one.
    for (int expected = 500; expected >= 0; --expected) {
        ASSERT_EQ(scene->getBlinkCounter(), expected);
        ASSERT_EQ(scene->isNewNameHidden(), darkPhase(expected)) << expected;
        driver.draw();
        const Keyboard* keyboard = scene->getKeyboard();
        // The offset is the panel's top edge. This row ends at 75 + 20 = 95, and until the panel
        // is below that it may cover the name, so the pixels say nothing about blinking.
        if (keyboard == nullptr || keyboard->getOffset() >= static_cast<float>(bottom)) {
            ASSERT_EQ(nameShows(), !darkPhase(expected)) << "blink counter " << expected;
            ++looked;
            dark += darkPhase(expected);
        }
        driver.tick();
    }
    // At most 20 passes may be skipped for the keyboard. The first dark one is the 22nd, at 479,
    // so all 240 dark passes are looked at.
    EXPECT_GT(looked, 480);
    EXPECT_EQ(dark, 4 * 60);
    EXPECT_EQ(scene->getBlinkCounter(), 0);
    EXPECT_FALSE(scene->isNewNameHidden());
    driver.draw();
    EXPECT_TRUE(nameShows()) << "steady once the blinking is over";
}

TEST_F(SceneHighscoreDisplay, ResultBeyondTheTenthGetsAKeyboardButNoRowAndIsNotSaved) {
    std::string file;
    // Twelve entries from 1200 down to 100. The 150 beats the last and so gets a keyboard, but
    // lands twelfth of thirteen, beyond the ten places shown.
    for (int i = 12; i >= 1; --i) {
        file += std::to_string(i * 100) + "=P" + std::to_string(i) + "\n";
    }
    writeBytes(dir.file("highscores.ksv"), file);
    enterAfterGame(150);
    ASSERT_NE(scene->getKeyboard(), nullptr);
    EXPECT_EQ(scene->getBlinkText(), nullptr);
    EXPECT_EQ(scene->getRows().size(), 30u);
    EXPECT_EQ(scene->getTable().getSize(), 13u);
    driver.tick(41);
    typeByTouch("X\n");
    EXPECT_EQ(scene->getNewEntry()->getName(), "X");
    // Saving keeps the ten best, 1200 to 300, so the new result is cut as well as 200 and 100. The
    // search includes "=P2" because "200" alone would first match inside "1200=P12".
    EXPECT_EQ(fileText(), file.substr(0, file.find("200=P2")));
}

TEST_F(SceneHighscoreDisplay, OfSeveralWaitingScoresTheBestQualifyingOneIsNamed) {
    MessageQueue* queue = MessageQueue::getInstance();
    queue->post(CHANNEL_HIGHSCORE, Message::finalScore(100));
    queue->post(CHANNEL_HIGHSCORE, Message::finalScore(3000));
    // Not a score: it must be passed over, yet still leave the channel.
    queue->post(CHANNEL_HIGHSCORE, Message::level(7));
    queue->post(CHANNEL_HIGHSCORE, Message::finalScore(9000));
    // The same best score twice must still give a single new row.
    queue->post(CHANNEL_HIGHSCORE, Message::finalScore(9000));
    queue->post(CHANNEL_HIGHSCORE, Message::finalScore(400));
    driver.enter("highscore");
    EXPECT_FALSE(queue->hasMessages(CHANNEL_HIGHSCORE));
    ASSERT_NE(scene->getNewEntry(), nullptr);
    EXPECT_EQ(scene->getNewEntry()->getScore(), 9000);
    EXPECT_EQ(scene->getTable().getSize(), 11u) << "one new row per visit";
    // 9000 goes below 10000 and above 7500, the sixth place, so index 3 * 5 + 1 = 16.
    EXPECT_EQ(scene->getBlinkText(), scene->getRows()[16]);
}

TEST_F(SceneHighscoreDisplay, AScoreThatDoesNotQualifyStillPlaysGameOverAndWritesNothing) {
    writeSilentWav(dir.file("tune.wav"));
    Music& gameOver = ResourceManager::getInstance()->getMusic("game over");
    ASSERT_TRUE(gameOver.loadFromFile(dir.file("tune.wav")));
    // Equal to the tenth score, which is not enough for a place. The game over music depends on a
    // game having ended, not on a place in the table.
    enterAfterGame(250);
    EXPECT_EQ(scene->getKeyboard(), nullptr);
    EXPECT_TRUE(gameOver.isPlaying());
    driver.tick(5);
    driver.enter("highscore test idle");
    // Leaving fades the tune out instead of cutting it off.
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    EXPECT_FALSE(fileExists());
}

TEST_F(SceneHighscoreDisplay, FromTheMenuTheMenuMusicIsLeftAlone) {
    writeSilentWav(dir.file("tune.wav"));
    // Loaded although it should stay silent, so that the scene would have something to play if it
    // started this music by mistake.
    Music& gameOver = ResourceManager::getInstance()->getMusic("game over");
    ASSERT_TRUE(gameOver.loadFromFile(dir.file("tune.wav")));
    Music menuMusic;
    ASSERT_TRUE(menuMusic.loadFromFile(dir.file("tune.wav")));
    // The tune lasts a tenth of a second and has to loop to be still playing at the last check.
    menuMusic.setLoop(true);
    menuMusic.play();
    driver.enter("highscore");
    EXPECT_TRUE(menuMusic.isPlaying());
    driver.tick(5);
    driver.enter("highscore test idle");
    EXPECT_TRUE(menuMusic.isPlaying());
    EXPECT_NE(Mix_FadingMusic(), MIX_FADING_OUT);
    // Stops playback before menuMusic goes out of scope and before the next test looks at the
    // mixer.
    Mix_HaltMusic();
}

// A save that cannot reach the file (a directory stands in its place) is
// known to the scene but not shown: the name stays in its row and blinks,
// the directory is left as it was, and the next visit shows the defaults.
// The screen's pixels, row by row.
std::vector<Uint16> screenPixels(SDL_Surface* screen) {
    std::vector<Uint16> pixels;
    SDL_LockSurface(screen);
    // Row by row and only the visible width, leaving out any padding the pitch adds, so that pixel
    // (x, y) is found at y * w + x.
    for (int y = 0; y < screen->h; ++y) {
        const Uint16* row = static_cast<const Uint16*>(screen->pixels) + y * screen->pitch / 2;
        pixels.insert(pixels.end(), row, row + screen->w);
    }
    SDL_UnlockSurface(screen);
    return pixels;
}

TEST_F(SceneHighscoreDisplay, ASaveThatFailsIsToldInOneLineAndTheFileIsLeftAlone) {
    SDL_Surface* screen = driver.app->getWindow().getScreen();
    ASSERT_EQ(screen->format->BytesPerPixel, 2);
    // Types ZED for 300 against the default table and draws the screen once
    // the keyboard has gone and the name has stopped blinking.
    auto playAndConfirm = [&](const std::function<void()>& duringSave) {
        enterAfterGame(300);
        // EXPECT, because this lambda returns a value and gtest's ASSERT macros can only be used
        // where nothing is returned.
        EXPECT_NE(scene->getKeyboard(), nullptr);
        driver.tick(41);
        typeByTouch("ZED");
        // Typing Return is what saves, so a case can change the surroundings for just that moment.
        duringSave();
        // Longer than the 500 counts of blinking, so that each picture is taken in the same steady
        // state.
        driver.tick(600);
        driver.draw();
        return screenPixels(screen);
    };
    auto typeReturn = [&] { typeByTouch("\n"); };

    // Saved: no line, and the screen every failure is held against.
    const std::vector<Uint16> savedScreen = playAndConfirm(typeReturn);
    ASSERT_TRUE(scene->isTableSaved());
    EXPECT_EQ(scene->getSaveFailedText(), nullptr);
    driver.enter("highscore test idle");
    // The next run has to start from the defaults again, or 300=ZED would already be in the table.
    ASSERT_EQ(::unlink(dir.file("highscores.ksv").c_str()), 0);

    const std::string path = dir.file("highscores.ksv");
    const struct {
        const char* what;
        std::function<void()> setUp;
        std::function<void()> duringSave;
        const char* logged; // part of the log's reason
    } cases[] = {
        {"a folder where the table should be",
         [&] { ASSERT_TRUE(std::filesystem::create_directory(path)); }, typeReturn,
         "is not a regular file"},
        {"a read-only table",
         [&] {
             // The same ten rows as the built-in defaults, so that the screen can still be
             // compared with savedScreen.
             writeBytes(path, DEFAULT_FILE);
             ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
         },
         typeReturn, "Permission denied"},
#ifndef _WIN32
        // Windows has no file size limit to stand in for a full disk.
        {"no room for the new table (a file size limit)", [] {},
         [&] {
             // The table's first bytes fit, the rest do not: as a full disk.
             struct rlimit before;
             ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
             // By default this signal ends the process. Ignored, it lets the write fail with an
             // error the scene can report.
             void (*const previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
             struct rlimit limited = before;
             // Only the soft limit is lowered; an ordinary process may raise it again up to the
             // hard limit.
             limited.rlim_cur = 64;
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
             typeReturn();
             // Put back at once, since the limit holds for every file the process writes.
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
             std::signal(SIGXFSZ, previous);
         },
         "File too large"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        const std::string before = std::filesystem::is_regular_file(path) ? fileText() : "";
        std::ostringstream log;
        // Catches what the scene logs. The old buffer must be back before log goes out of scope,
        // or cerr would write to a destroyed one.
        std::streambuf* const cerr = std::cerr.rdbuf(log.rdbuf());
        const std::vector<Uint16> failedScreen = playAndConfirm(c.duringSave);
        std::cerr.rdbuf(cerr);

        EXPECT_FALSE(scene->isTableSaved());
        EXPECT_EQ(rowText(28), "ZED");
        EXPECT_NE(log.str().find(c.logged), std::string::npos) << log.str();
        if (std::filesystem::is_regular_file(path)) {
            EXPECT_EQ(fileText(), before);
        } else if (std::filesystem::is_directory(path)) {
            EXPECT_TRUE(std::filesystem::is_empty(path));
        } else {
            // Where no table existed, a failed save may leave its lock file but no partly written
            // table.
            EXPECT_EQ(dir.names(), std::vector<std::string>{"highscores.ksv.lock"});
        }
        // One line in the small font, centred at its place under the table,
        // in glyphs the font has; the rest of the screen as after a save.
        const Text* line = scene->getSaveFailedText();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getString(), "THE TABLE COULD NOT BE SAVED");
        EXPECT_EQ(line->getSize(), TEXT_SMALL);
        for (char ch : line->getString()) {
            EXPECT_NE(tamo::glyphCharacters().find(ch), std::string::npos) << ch;
        }
        const int left = static_cast<int>(line->getPosition().x);
        const int top = static_cast<int>(line->getPosition().y);
        EXPECT_EQ(top, HighscoreLayout::SAVE_FAILED_Y);
        EXPECT_EQ(left, (screen->w - line->getWidth()) / 2);
        const int right = left + line->getWidth();
        // Ten pixels of height for the line, cut at the screen's bottom edge so that the box stays
        // within the picture.
        const int bottom = std::min(top + 10, screen->h);
        ASSERT_GE(top, HighscoreLayout::rowY(10) + 15); // below the tenth row's glyphs
        int changedInside = 0;
        for (int y = 0; y < screen->h; ++y) {
            for (int x = 0; x < screen->w; ++x) {
                const size_t i = static_cast<size_t>(y * screen->w + x);
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                if (inside) {
                    // Inside the box some pixels differ and some do not, so they are only counted;
                    // outside, a single difference fails the test.
                    changedInside += failedScreen[i] != savedScreen[i];
                } else {
                    ASSERT_EQ(failedScreen[i], savedScreen[i]) << x << "," << y;
                }
            }
        }
        EXPECT_GT(changedInside, 0);

        // The next visit reads the table the file kept, and tells nothing.
        driver.enter("highscore test idle");
        driver.enter("highscore");
        EXPECT_EQ(rowText(1), "Your mom");
        EXPECT_EQ(scene->getSaveFailedText(), nullptr);
        driver.enter("highscore test idle");
        // Windows will not remove a read-only file.
        std::error_code ignored;
        // The error code takes the place of an exception when there is no file at path. Removing
        // it then does nothing, and the next case finds the path free.
        std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path);
    }
}

TEST_F(SceneHighscoreDisplay, HostileFileNeverStopsTheScene) {
    std::string bytes;
    // Each byte value once, the zero byte, newline and equals sign among them, so the block falls
    // apart into several broken lines.
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    // The newline ends the block before it. The score is far beyond an int and is held at
    // 2147483647, in the row and in the saved file alike.
    bytes += "\n2147483648999=\x01\x02\x7f glyphless\n";
    // The line that the read's bound cuts is left out; the one before it
    // lets the new result qualify.
    bytes += "50=low\n77=" + std::string(1 << 20, '9') + "\n" + std::string(1 << 20, 'Z') + "\n";
    writeBytes(dir.file("highscores.ksv"), bytes);
    enterAfterGame(100);
    EXPECT_EQ(rowText(1), "\x01\x02\x7f glyphless");
    EXPECT_EQ(rowText(2), "2.147.483.647");
    driver.tick(41);
    typeByTouch("Q\n");
    // Drawing must cope with a name whose control characters have no glyphs.
    driver.draw();
    const std::string saved = fileText();
    EXPECT_EQ(saved.substr(0, saved.find('\n') + 1), "2147483647=\x01\x02\x7f glyphless\n");
    EXPECT_NE(saved.find("100=Q\n"), std::string::npos);
}
