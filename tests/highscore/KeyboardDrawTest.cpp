// SPDX-License-Identifier: MIT
#include "MediaScope.h"
#include "SceneDriver.h"
#include "TemporaryDirectory.h"
#include "TestFiles.h"
#include "highscore/Keyboard.h"

#include "Input.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>

using namespace tamo;

namespace {

// Flat colours, each component a multiple of 8 so that the 16-bit screen
// keeps them exactly. 0xRRGGBBAA.
const uint32_t BACK = 0x102030FF;
const uint32_t PANEL = 0x3060A0FF;
const uint32_t GLYPH = 0xF8F8F8FF;
const uint32_t NORMAL_HIGHLIGHT = 0xF8C810FF;
const uint32_t RETURN_HIGHLIGHT = 0xC81050FF;

const int PANEL_HEIGHT = 240; // the keys reach down to the screen's bottom row
const int GLYPH_WIDTH = 10;
const int GLYPH_HEIGHT = 15;

// A keyboard drawn with pictures of flat colours, each of its own: a panel
// as wide as the screen, one medium glyph ('A'), and the highlights of a
// letter key and of the return key at those keys' sizes.
class KeyboardDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        directory = new TemporaryDirectory("cargotte-keyboard");
        scratch = directory->path;
        ASSERT_FALSE(scratch.empty());
        ASSERT_EQ(chdir(scratch.c_str()), 0);
        mkdir("media", 0755);
        testfiles::writePng("media/keyboard.png", testfiles::Picture(320, PANEL_HEIGHT, PANEL),
                            false);
        testfiles::writePng("media/font_A_medium.png",
                            testfiles::Picture(GLYPH_WIDTH, GLYPH_HEIGHT, GLYPH), false);
        testfiles::writePng("media/key_normal_selected.png",
                            testfiles::Picture(28, 28, NORMAL_HIGHLIGHT), true);
        testfiles::writePng("media/key_return_selected.png",
                            testfiles::Picture(73, 28, RETURN_HIGHLIGHT), true);
        ASSERT_EQ(chdir(cwd), 0);
    }
    static void TearDownTestSuite() {
        delete directory;
        directory = nullptr;
    }

    KeyboardDraw() : media(scratch), window(driver.app->getWindow()), keyboard(14) {}

    void step(uint16_t buttons = 0) {
        window.setButtons(buttons);
        keyboard.update();
    }
    void drawOnBack() {
        window.clear(0x10, 0x20, 0x30);
        keyboard.draw();
    }
    uint32_t pixel(int x, int y) {
        SDL_Surface* s = window.getScreen();
        SDL_LockSurface(s);
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        const uint32_t value = s->format->BytesPerPixel == 2
                                   ? reinterpret_cast<const uint16_t*>(row)[x]
                                   : reinterpret_cast<const uint32_t*>(row)[x];
        SDL_UnlockSurface(s);
        return value;
    }
    uint32_t mapped(uint32_t rgba) {
        return SDL_MapRGB(window.getScreen()->format, (rgba >> 24) & 0xFF, (rgba >> 16) & 0xFF,
                          (rgba >> 8) & 0xFF);
    }
    // The colour at (x, y), as one of the fixture's names.
    std::string colourAt(int x, int y) {
        const uint32_t p = pixel(x, y);
        const struct {
            uint32_t colour;
            const char* name;
        } names[] = {{BACK, "back"},
                     {PANEL, "panel"},
                     {GLYPH, "glyph"},
                     {NORMAL_HIGHLIGHT, "normal highlight"},
                     {RETURN_HIGHLIGHT, "return highlight"}};
        for (const auto& n : names) {
            if (p == mapped(n.colour)) {
                return n.name;
            }
        }
        return "other " + std::to_string(p);
    }
    // The panel's top row, the text's top-left corner and the highlight's
    // top-left corner for a key at (x, y), where the keyboard draws them at
    // its present offset (positions are truncated toward zero).
    int panelTop() const { return static_cast<int>(keyboard.getOffset()); }
    int textTop() const { return static_cast<int>(87.0f + keyboard.getOffset()); }
    int keyTop(const Key& key) const {
        return static_cast<int>(key.getPosition().y + keyboard.getOffset());
    }
    const Key& keyTyping(char c) const {
        for (const Key& key : keyboard.getKeys()) {
            if (key.getCharacter() == c) {
                return key;
            }
        }
        ADD_FAILURE() << "no key types " << int(c);
        return keyboard.getKeys().front();
    }

    // Edges of the text field's one glyph, drawn at (18, top).
    void expectGlyphAt(int top) {
        SCOPED_TRACE(testing::Message() << "glyph at (18, " << top << ")");
        EXPECT_EQ(colourAt(18, top), "glyph");
        EXPECT_EQ(colourAt(18 + GLYPH_WIDTH - 1, top + GLYPH_HEIGHT - 1), "glyph");
        EXPECT_EQ(colourAt(17, top), "panel");
        EXPECT_EQ(colourAt(18, top - 1), "panel");
        EXPECT_EQ(colourAt(18 + GLYPH_WIDTH, top), "panel");
        EXPECT_EQ(colourAt(18, top + GLYPH_HEIGHT), "panel");
    }
    // Edges of a highlight of w × 28 pixels at (x, top).
    void expectHighlightAt(int x, int top, int w, const std::string& colour) {
        SCOPED_TRACE(testing::Message() << colour << " at (" << x << ", " << top << ")");
        EXPECT_EQ(colourAt(x, top), colour);
        EXPECT_EQ(colourAt(x + w - 1, top + 27), colour);
        EXPECT_EQ(colourAt(x - 1, top), "panel");
        EXPECT_EQ(colourAt(x, top - 1), "panel");
        EXPECT_EQ(colourAt(x + w, top + 27), "panel");
        EXPECT_EQ(colourAt(x + w - 1, top + 28), "panel");
    }

    static TemporaryDirectory* directory;
    static std::string scratch;
    SceneDriver driver;
    MediaScope media;
    RenderWindow& window;
    Keyboard keyboard;
};

TemporaryDirectory* KeyboardDraw::directory = nullptr;
std::string KeyboardDraw::scratch;

} // namespace

TEST_F(KeyboardDraw, AtRestBelowTheScreenDrawsNothing) {
    keyboard.setText("A");
    ASSERT_FLOAT_EQ(keyboard.getOffset(), 240.0f);
    drawOnBack();
    // Shown but not yet updated: still wholly below the screen.
    keyboard.show();
    keyboard.draw();
    for (int y = 0; y < 240; y += 3) {
        for (int x = 0; x < 320; x += 3) {
            ASSERT_EQ(colourAt(x, y), "back") << "(" << x << ", " << y << ")";
        }
    }
}

TEST_F(KeyboardDraw, PanelTextAndHighlightSlideInTogether) {
    keyboard.setText("A");
    keyboard.show();
    step();                       // lets go of the latch held since construction
    step(INPUT_RIGHT);            // selects Q, the first key
    for (int i = 0; i < 3; ++i) { // part of the way in
        step();
    }
    ASSERT_EQ(keyboard.getSelected(), &keyTyping('Q'));
    const int top = panelTop();
    ASSERT_GT(top, 100);
    ASSERT_LT(textTop() + GLYPH_HEIGHT, 240);
    drawOnBack();
    EXPECT_EQ(colourAt(5, top - 1), "back");
    EXPECT_EQ(colourAt(5, top), "panel");
    EXPECT_EQ(colourAt(319, top), "panel");
    EXPECT_EQ(colourAt(300, 239), "panel");
    expectGlyphAt(textTop());
    const Key& q = keyTyping('Q');
    if (keyTop(q) + 28 < 240) {
        expectHighlightAt(static_cast<int>(q.getPosition().x), keyTop(q), 28, "normal highlight");
    } else {
        // Below the bottom edge for now: only its top shows.
        EXPECT_EQ(colourAt(static_cast<int>(q.getPosition().x), keyTop(q)), "normal highlight");
    }
}

TEST_F(KeyboardDraw, FullyInTheTextAndTheHighlightSitWhereTheKeysAre) {
    keyboard.setText("A");
    keyboard.show();
    for (int i = 0; i < 41; ++i) {
        step();
    }
    ASSERT_LT(keyboard.getOffset(), 1.0f);
    drawOnBack();
    EXPECT_EQ(colourAt(0, 0), "panel");
    EXPECT_EQ(colourAt(319, 239), "panel");
    expectGlyphAt(87);
    EXPECT_EQ(colourAt(40, 120), "panel") << "no highlight while no key is selected";

    // The stick's first push selects Q, which sits at (12, 120).
    step(INPUT_RIGHT);
    step();
    ASSERT_EQ(keyboard.getSelected(), &keyTyping('Q'));
    drawOnBack();
    expectHighlightAt(12, 120, 28, "normal highlight");
    expectGlyphAt(87);

    // A finger on return selects it while it stays down: the wide highlight
    // on return's own place, and none left on Q.
    const Key& ret = keyTyping(10);
    window.setPointerPosition(ret.getPosition().x + 5, ret.getPosition().y + 5);
    window.setPointerDown(true);
    keyboard.update();
    ASSERT_EQ(keyboard.getSelected(), &ret);
    drawOnBack();
    expectHighlightAt(static_cast<int>(ret.getPosition().x), static_cast<int>(ret.getPosition().y),
                      73, "return highlight");
    EXPECT_EQ(colourAt(12, 120), "panel");
    window.setPointerDown(false);
}
