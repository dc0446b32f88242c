// SPDX-License-Identifier: MIT
#ifndef TESTS_SCENES_FIXTUREMEDIA_H
#define TESTS_SCENES_FIXTUREMEDIA_H

#include "MediaScope.h"
#include "TemporaryDirectory.h"
#include "TestFiles.h"

#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unistd.h>

// A throw-away working directory with a small media/ folder: flat-coloured
// pictures under the names the front-end scenes load, a long silent click
// (so that Mix_Playing counts the clicks of a test) and two short musics.
// The pictures are uncompressed RGB PNGs. The resource manager loads them
// at once (opening the window if need be); when destroyed, the fixture goes
// back to the old working directory and its media, as a MediaScope does.
class FixtureMedia {
public:
    struct Colour {
        Uint8 r, g, b;
    };
    // Colours far enough apart to tell apart on the 16-bit screen.
    static constexpr Colour TITLE = {40, 80, 120};
    static constexpr Colour HIGHLIGHT = {248, 200, 16};
    static constexpr Colour SPLASH = {16, 160, 64};
    static constexpr Colour GENERAL = {80, 40, 160};
    static constexpr Colour GLYPH = {255, 255, 255};
    static Colour tutorial(int page) { return Colour{static_cast<Uint8>(64 + 40 * page), 32, 200}; }
    // The large glyph of 'X' is deliberately taller than the credits' top
    // cut-off, so a row drawn just above the screen still shows its foot.
    static const int TALL_GLYPH_HEIGHT = 60;

    FixtureMedia() {
        if (directory.path.empty()) {
            throw std::runtime_error("cannot make a directory for the fixture media");
        }
        dir = directory.path;
        std::filesystem::create_directory(dir / "media");
        picture("bg_title.png", 320, 240, TITLE);
        picture("menu_selected.png", 87, 37, HIGHLIGHT);
        picture("bg_splash.png", 320, 240, SPLASH);
        picture("bg_general.png", 320, 240, GENERAL);
        for (int page = 1; page <= 4; ++page) {
            picture("bg_tutorial_" + std::to_string(page) + ".png", 320, 240, tutorial(page));
        }
        picture("font_X_large.png", 12, TALL_GLYPH_HEIGHT, GLYPH);
        // Enough of the small font to measure and place the version, "v1.2"
        // and the like: every digit is as wide as any other.
        picture("font_V_small.png", 7, 10, GLYPH);
        for (char digit = '0'; digit <= '9'; ++digit) {
            picture(std::string("font_") + digit + "_small.png", 6, 10, GLYPH);
        }
        picture("font_dot_small.png", 4, 10, GLYPH);
        wav("snd_button-30.wav", 20.0);
        wav("music_menu.wav", 1.0);
        wav("music_game.wav", 1.0);
        scope = std::make_unique<MediaScope>(dir.string());
    }
    // The media scope lets go of the files before the directory goes.
    ~FixtureMedia() { scope.reset(); }

    // The screen's pixel at (x, y) as 8-bit components.
    static Colour pixel(SDL_Surface* screen, int x, int y) {
        SDL_LockSurface(screen);
        const Uint8* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
        Uint32 value = 0;
        switch (screen->format->BytesPerPixel) {
        case 2:
            value = reinterpret_cast<const Uint16*>(row)[x];
            break;
        case 4:
            value = reinterpret_cast<const Uint32*>(row)[x];
            break;
        default:
            break;
        }
        SDL_UnlockSurface(screen);
        Colour c;
        SDL_GetRGB(value, screen->format, &c.r, &c.g, &c.b);
        return c;
    }

private:
    void picture(const std::string& name, int w, int h, Colour c) {
        const uint32_t fill = static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
                              static_cast<uint32_t>(c.b) << 8 | 0xFF;
        testfiles::writePng((dir / "media" / name).string(), testfiles::Picture(w, h, fill), false);
    }

    // 22050 Hz, mono, signed 16-bit silence.
    void wav(const std::string& name, double seconds) {
        testfiles::writeWav((dir / "media" / name).string(), static_cast<int>(22050 * seconds),
                            22050, 0);
    }

    TemporaryDirectory directory{"cargotte-scenes"};
    std::filesystem::path dir;
    std::unique_ptr<MediaScope> scope; // the fixture's media, loaded while it lives
};

// Equal within what the 16-bit screen keeps of each component.
inline bool operator==(const FixtureMedia::Colour& a, const FixtureMedia::Colour& b) {
    auto near = [](int x, int y) { return x - y <= 8 && y - x <= 8; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

inline std::ostream& operator<<(std::ostream& out, const FixtureMedia::Colour& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

#endif
