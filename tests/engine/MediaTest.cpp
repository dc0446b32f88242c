// SPDX-License-Identifier: MIT
#include "Application.h"
#include "ColourKey.h"
#include "Image.h"
#include "MediaScope.h"
#include "Music.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "SoundBuffer.h"
#include "Sprite.h"
#include "TemporaryDirectory.h"
#include "TestFiles.h"
#include "Text.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tamo;

namespace {

// Colours are packed as 0xRRGGBBAA: TEAL is red 0x20, green 0x80, blue 0x80 at full alpha, the
// same three values the tests hand to mapped().
const uint32_t MAGENTA = 0xFF00FFFF;
const uint32_t TEAL = 0x208080FF;

// A scratch working directory with a handful of media files, loaded by the
// resource manager with the window open; the build's media come back after
// the suite.
class MediaDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The media are written with relative paths, so the suite moves into the scratch directory
        // and has to move back before MediaScope is given its path.
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        directory = new TemporaryDirectory("cargotte-media");
        scratch = directory->path;
        ASSERT_FALSE(scratch.empty());
        ASSERT_EQ(chdir(scratch.c_str()), 0);
        mkdir("media", 0755);
        testfiles::Picture title(4, 2, TEAL);
        // The one magenta pixel sits at column 1 of the top row; the colour key and the sprite
        // position tests both rely on that place.
        title.at(1, 0) = MAGENTA;
        testfiles::writePng("media/bg_title.png", title, false);
        testfiles::Picture glow(3, 3, 0xFFFFFF80);
        testfiles::writePng("media/menu_selected.png", glow, true);
        // The file exists but can't be decoded, which is a different failure from a missing file;
        // both must end in an empty handle.
        testfiles::writeFile("media/bg_splash.png", "not a picture at all");
        // Glyphs: widths 8 and 6 in the small size, 12 in the medium one.
        testfiles::writePng("media/font_A_small.png", testfiles::Picture(8, 10, TEAL), false);
        testfiles::writePng("media/font_B_small.png", testfiles::Picture(6, 10, TEAL), false);
        testfiles::writePng("media/font_space_small.png", testfiles::Picture(4, 10, MAGENTA),
                            false);
        testfiles::writePng("media/font_A_medium.png", testfiles::Picture(12, 15, TEAL), false);
        testfiles::writeWav("media/snd_button-30.wav", 2000);
        testfiles::writeWav("media/music_menu.wav", 22050);
        testfiles::writeWav("media/music_game.wav", 22050);
        ASSERT_EQ(chdir(cwd), 0);
        media = new MediaScope(scratch);
    }
    static void TearDownTestSuite() {
        // The scope goes first, while the directory it was given still exists.
        delete media;
        media = nullptr;
        delete directory;
        directory = nullptr;
    }
    // Nothing of an earlier test still sounds.
    void SetUp() override {
        // Channel -1 means all channels. The sound test counts the playing channels exactly, so a
        // leftover sound would spoil its 0 and 1.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }

    // Shared by the whole suite, so the files are written once. They are pointers so that
    // teardown, not program exit, decides when they are destroyed.
    static TemporaryDirectory* directory;
    static std::string scratch;
    static MediaScope* media;

    ResourceManager* resources() { return ResourceManager::getInstance(); }
    SDL_Surface* screen() { return Application::getInstance()->getWindow().getScreen(); }

    uint32_t pixel(int x, int y) {
        SDL_Surface* s = screen();
        SDL_LockSurface(s);
        // The pitch is in bytes and a pixel takes two, so the index is y * pitch / 2 + x. This
        // holds only for a 16-bit screen. The result is the raw screen value, to be compared with
        // mapped() and not with an RGB number.
        const uint16_t p = static_cast<uint16_t*>(s->pixels)[y * s->pitch / 2 + x];
        SDL_UnlockSurface(s);
        return p;
    }
    // Goes through the screen's format, so an expected colour loses the same low bits as a drawn
    // one.
    uint32_t mapped(int r, int g, int b) { return SDL_MapRGB(screen()->format, r, g, b); }
};

TemporaryDirectory* MediaDisplay::directory = nullptr;
std::string MediaDisplay::scratch;
MediaScope* MediaDisplay::media = nullptr;

} // namespace

TEST_F(MediaDisplay, tableIsCompleteWhateverFilesAreMissing) {
    EXPECT_EQ(resources()->getImageCount(), 215u);
    EXPECT_EQ(resources()->getSoundCount(), 10u);
    EXPECT_EQ(resources()->getMusicCount(), 4u);
    Image& dummy = resources()->getImage("dummy");
    // Names match exactly, including case and blanks. An unknown one yields the dummy object
    // itself, hence the comparison of addresses.
    EXPECT_EQ(&resources()->getImage("Title"), &dummy);
    EXPECT_EQ(&resources()->getImage("title "), &dummy);
    EXPECT_EQ(&resources()->getImage(""), &dummy);
    EXPECT_EQ(dummy.getSurface(), nullptr);
    // Asked again after the failed lookups: they must not have added entries to the table.
    EXPECT_EQ(resources()->getImageCount(), 215u);
    // Missing and undecodable files leave empty handles.
    EXPECT_EQ(resources()->getImage("level").getWidth(), 0);
    EXPECT_EQ(resources()->getImage("splash").getSurface(), nullptr);
    EXPECT_EQ(resources()->getImage("splash").getHeight(), 0);
}

TEST_F(MediaDisplay, colourKeyedAndOwnFormatPictures) {
    SDL_Surface* keyed = resources()->getImage("title").getSurface();
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed->format->BitsPerPixel, 16);
    EXPECT_TRUE(hasColourKey(keyed));
    EXPECT_EQ(colourKeyOf(keyed), SDL_MapRGB(keyed->format, 255, 0, 255));

    SDL_Surface* own = resources()->getImage("menu selected").getSurface();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->format->BitsPerPixel, 32);
    EXPECT_NE(own->format->Amask, 0u);
    EXPECT_FALSE(hasColourKey(own));

    // Magenta is not drawn; the rest is.
    RenderWindow& window = Application::getInstance()->getWindow();
    window.clear(0, 0, 0);
    Sprite sprite(&resources()->getImage("title"));
    window.draw(sprite);
    EXPECT_EQ(pixel(1, 0), mapped(0, 0, 0));
    EXPECT_EQ(pixel(0, 0), mapped(0x20, 0x80, 0x80));
}

TEST_F(MediaDisplay, spritePositionsAreTruncatedTowardZero) {
    RenderWindow& window = Application::getInstance()->getWindow();
    Image& image = resources()->getImage("title"); // 4 × 2
    // Each case gives position, origin and the expected top left pixel. The origin is subtracted:
    // 100 - 2 = 98 and 50 - 1 = 49. Rounding -0.7 down to -1 would put the picture's magenta
    // column 1 at screen column 0, which would stay black and fail the check.
    const struct {
        float x, y, ox, oy;
        int left, top;
    } cases[] = {
        {10.9f, 5.2f, 0, 0, 10, 5},
        {-0.7f, 0.0f, 0, 0, 0, 0},
        {100, 50, 2, 1, 98, 49},
    };
    for (const auto& c : cases) {
        window.clear(0, 0, 0);
        Sprite sprite(&image);
        sprite.setPosition(c.x, c.y);
        sprite.setOrigin(c.ox, c.oy);
        window.draw(sprite);
        EXPECT_EQ(pixel(c.left, c.top), mapped(0x20, 0x80, 0x80)) << c.x << "," << c.y;
        // At column 0 there is no left neighbour to read.
        if (c.left > 0) {
            EXPECT_EQ(pixel(c.left - 1, c.top), mapped(0, 0, 0)) << c.x << "," << c.y;
        }
    }
    // No picture and an empty picture: nothing to compare, the calls just have to come back.
    window.draw(Sprite());
    window.draw(Sprite(&resources()->getImage("dummy")));
}

TEST_F(MediaDisplay, textMeasuresByGlyphAdvances) {
    // A glyph advances by its width less 1 in the small size, 2 in the medium and 3 in the large.
    // "A B" is 7 + 3 + 5 = 15. A glyph without a picture has width 0 but still takes the overlap
    // off, so "A!" is 7 - 1 = 6 and a lone "B" in medium is -2. Lower case measures like upper
    // case.
    const struct {
        const char* text;
        int size;
        int width;
    } cases[] = {
        {"", TEXT_SMALL, 0},    {"A", TEXT_SMALL, 7},    {"AB", TEXT_SMALL, 12},
        {"ab", TEXT_SMALL, 12}, {"A B", TEXT_SMALL, 15}, {"A!", TEXT_SMALL, 6},
        {"A\n", TEXT_SMALL, 6}, {"A", TEXT_MEDIUM, 10},  {"B", TEXT_MEDIUM, -2},
        {"A", TEXT_LARGE, -3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.text, 0, 0, c.size).getWidth(), c.width) << '"' << c.text << '"';
    }
    // The blank's glyph is found under two blanks and the size.
    EXPECT_EQ(resources()->getImage("  small").getWidth(), 4);

    Text text("A", 0, 0, TEXT_SMALL);
    // Sizes outside the known ones are ignored and the old size stays.
    text.setSize(3);
    EXPECT_EQ(text.getSize(), TEXT_SMALL);
    text.setSize(-1);
    EXPECT_EQ(text.getSize(), TEXT_SMALL);
    text.setSize(TEXT_MEDIUM);
    EXPECT_EQ(text.getWidth(), 10);
}

TEST_F(MediaDisplay, textDrawsGlyphsSideBySideFromATruncatedStart) {
    RenderWindow& window = Application::getInstance()->getWindow();
    window.clear(0, 0, 0);
    // "ba" is drawn with the pictures of B and A, and 10.5 is cut to column 10.
    Text("ba", 10.5f, 20.0f, TEXT_SMALL).draw();
    const uint32_t teal = mapped(0x20, 0x80, 0x80);
    EXPECT_EQ(pixel(9, 20), mapped(0, 0, 0));
    EXPECT_EQ(pixel(10, 20), teal);
    // B is 6 wide and advances 5: A starts at column 15 and ends at 22.
    EXPECT_EQ(pixel(22, 29), teal);
    EXPECT_EQ(pixel(23, 29), mapped(0, 0, 0));
}

TEST_F(MediaDisplay, reloadingFreesTheOldPictureEvenWhenItFails) {
    Image image;
    ASSERT_TRUE(image.loadFromFile("media/bg_title.png", false));
    EXPECT_EQ(image.getWidth(), 4);
    // A failed load must not keep the earlier picture: width and surface go back to those of an
    // empty image.
    EXPECT_FALSE(image.loadFromFile("media/missing.png", false));
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getSurface(), nullptr);
    // Fails once more on an image that is already empty, so there is no old picture to free.
    EXPECT_FALSE(image.loadFromFile("media/missing.png", true));
}

TEST_F(MediaDisplay, soundsPlayOnlyWhenBoundToAChunk) {
    Sound unbound;
    unbound.play();
    Sound empty(&resources()->getSoundBuffer("switch"));
    empty.play();
    // Neither a sound without a buffer nor one whose buffer has no chunk may take up a channel.
    EXPECT_EQ(Mix_Playing(-1), 0);
    Sound click(&resources()->getSoundBuffer("click"));
    ASSERT_NE(resources()->getSoundBuffer("click").getChunk(), nullptr);
    click.play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_NE(&resources()->getSoundBuffer("life"), &resources()->getSoundBuffer("dummy"));
}

TEST_F(MediaDisplay, currentMusicIsTheOneStartedLast) {
    Music& menu = resources()->getMusic("menu");
    Music& game = resources()->getMusic("game");
    Music& missing = resources()->getMusic("game over");
    menu.play();
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    // An empty music leaves the current one playing.
    missing.play();
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_FALSE(missing.isPlaying());

    // Stopping a music that is not current touches nothing.
    game.stop();
    // Still fading in from menu.play(), so game.stop() did not start a fade-out on the music of
    // another object.
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);

    menu.stop();
    // stop() begins a fade-out instead of cutting the music off, so menu counts as playing until
    // the fade ends or another music takes over.
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);

    game.play();
    // menu loses its playing state because game is now the current one, though the mixer itself is
    // still playing music.
    EXPECT_FALSE(menu.isPlaying());
    EXPECT_TRUE(game.isPlaying());
    EXPECT_EQ(Music::current, &game);
}
