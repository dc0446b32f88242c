// SPDX-License-Identifier: MIT
// Checks the picture set the build writes into media/, by decoding the files
// the way the game does (SDL_image) and looking at their pixels.

#include "PictureFileCheck.h"
#include "ResourceTable.h"
#include "TemporaryDirectory.h"
#include "TestFiles.h"
#include "tools/generators/mediagen/ColourVision.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

Picture load(const std::string& file) {
    return Picture(IMG_Load(file.c_str()));
}

const tamo::ResourceEntry* row(const std::string& name) {
    for (const tamo::ResourceEntry& r : tamo::imageTable()) {
        if (r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

Picture loadByName(const std::string& name) {
    const tamo::ResourceEntry* r = row(name);
    return r ? load(r->file) : Picture();
}

// Reads one pixel as 8-bit RGBA whatever the decoded format.
SDL_Color pixel(SDL_Surface* s, int x, int y, Uint8* alpha) {
    const Uint8* p =
        static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    SDL_Color c;
    Uint8 a;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &a);
    if (alpha) {
        *alpha = a;
    }
    return c;
}

bool isKey(SDL_Color c) {
    return c.r == 255 && c.g == 0 && c.b == 255;
}

Uint16 toRgb565(SDL_Color c) {
    return static_cast<Uint16>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

// Whether a keyed picture shows something (is not magenta) at (x, y).
bool opaqueAt(SDL_Surface* s, int x, int y) {
    return !isKey(pixel(s, x, y, nullptr));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(PicturesTest, everyTableFileExistsAndDecodes) {
    ASSERT_EQ(tamo::imageTable().size(), 214u);
    for (const tamo::ResourceEntry& r : tamo::imageTable()) {
        Picture p = load(r.file);
        ASSERT_TRUE(p) << r.file << ": " << IMG_GetError();
        // The game's own check before it decodes, or the picture stays empty.
        EXPECT_TRUE(tamo::isPictureFileSafe(r.file)) << r.file;
        EXPECT_GT(p->w, 0) << r.file;
        EXPECT_GT(p->h, 0) << r.file;
    }
}

// Keyed pictures are converted to the 16-bit screen and keyed on magenta:
// a half-transparent pixel would lose its alpha and show as a solid fringe,
// and an opaque pixel that rounds to RGB565 0xF81F would vanish.
TEST(PicturesTest, keyedPicturesHaveHardEdgesAndNoHiddenKeyColour) {
    for (const tamo::ResourceEntry& r : tamo::imageTable()) {
        if (r.keepFormat) {
            continue;
        }
        Picture p = load(r.file);
        ASSERT_TRUE(p) << r.file;
        EXPECT_EQ(p->format->Amask, 0u) << r.file << " has an alpha channel";
        int partial = 0, vanishing = 0;
        for (int y = 0; y < p->h; ++y) {
            for (int x = 0; x < p->w; ++x) {
                Uint8 a;
                SDL_Color c = pixel(p.get(), x, y, &a);
                partial += a != 255;
                vanishing += !isKey(c) && toRgb565(c) == 0xF81F;
            }
        }
        EXPECT_EQ(partial, 0) << r.file;
        EXPECT_EQ(vanishing, 0) << r.file;
    }
}

TEST(PicturesTest, ownFormatPicturesCarryRealAlpha) {
    for (const tamo::ResourceEntry& r : tamo::imageTable()) {
        if (!r.keepFormat) {
            continue;
        }
        Picture p = load(r.file);
        ASSERT_TRUE(p) << r.file;
        ASSERT_NE(p->format->Amask, 0u) << r.file;
        bool clear = false, solid = false;
        for (int y = 0; y < p->h; ++y) {
            for (int x = 0; x < p->w; ++x) {
                Uint8 a;
                pixel(p.get(), x, y, &a);
                clear = clear || a < 255;
                solid = solid || a > 0;
            }
        }
        EXPECT_TRUE(clear) << r.file << " is opaque all over";
        EXPECT_TRUE(solid) << r.file << " is empty";
    }
}

TEST(PicturesTest, sizesTheLayoutsDependOn) {
    struct Case {
        const char* name;
        int w, h; // 0: any
    };
    const Case cases[] = {
        {"splash", 320, 240},
        {"title", 320, 240},
        {"general", 320, 240},
        {"level", 320, 240},
        {"tutorial 1", 320, 240},
        {"tutorial 2", 320, 240},
        {"tutorial 3", 320, 240},
        {"tutorial 4", 320, 240},
        {"menu selected", 87, 37},
        {"key normal selected", 28, 28},
        {"key backspace selected", 50, 28},
        {"key return selected", 73, 28},
        {"key space selected", 178, 28},
        {"keyboard", 320, 240},
        {"truck 0", 60, 0},
        {"truck 1", 60, 0},
        {"life", 40, 0},
    };
    for (const Case& c : cases) {
        Picture p = loadByName(c.name);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->w, c.w) << c.name;
        if (c.h) {
            EXPECT_EQ(p->h, c.h) << c.name;
        }
    }
    for (const tamo::ResourceEntry& r : tamo::imageTable()) {
        bool boardCell = r.name.rfind("conveyor ", 0) == 0 || r.name.rfind("crate ", 0) == 0;
        if (!boardCell) {
            continue;
        }
        Picture p = load(r.file);
        ASSERT_TRUE(p) << r.file;
        EXPECT_EQ(p->w, 40) << r.file;
        // The cell's rhombus is the bottom 20 rows, centre at (20, h - 10).
        EXPECT_GE(p->h, 20) << r.file;
        EXPECT_TRUE(opaqueAt(p.get(), 20, p->h - 10)) << r.file << " is empty at its origin";
    }
}

// Text rows are laid out glyph by glyph: one height per size, and the medium
// font must fit 14-letter names between x 60 and the scores.
TEST(PicturesTest, glyphsShareOneHeightPerSizeWithinItsRange) {
    const int lo[] = {9, 14, 22}, hi[] = {11, 16, 26}, overlap[] = {1, 2, 3};
    for (int size = 0; size < 3; ++size) {
        int height = -1, widestAdvance = 0, letterWidths = 0, letters = 0;
        for (char c : tamo::glyphCharacters()) {
            std::string name = std::string(1, c) + " " + tamo::glyphSizeName(size);
            Picture p = loadByName(name);
            ASSERT_TRUE(p) << name;
            if (height < 0) {
                height = p->h;
            }
            EXPECT_EQ(p->h, height) << name;
            if (c >= 'A' && c <= 'Z') {
                widestAdvance = std::max(widestAdvance, p->w - overlap[size]);
                letterWidths += p->w;
                ++letters;
            }
            if (c == ' ') {
                for (int y = 0; y < p->h; ++y) {
                    for (int x = 0; x < p->w; ++x) {
                        EXPECT_FALSE(opaqueAt(p.get(), x, y)) << name << " at " << x << "," << y;
                    }
                }
            }
        }
        EXPECT_GE(height, lo[size]) << tamo::glyphSizeName(size);
        EXPECT_LE(height, hi[size]) << tamo::glyphSizeName(size);
        if (size == 1) {
            EXPECT_LE(widestAdvance, 11);
        }
        Picture blank = loadByName(std::string("  ") + tamo::glyphSizeName(size));
        ASSERT_TRUE(blank);
        double meanLetter = static_cast<double>(letterWidths) / letters;
        EXPECT_GT(blank->w, meanLetter * 0.3) << tamo::glyphSizeName(size);
        EXPECT_LT(blank->w, meanLetter * 0.8) << tamo::glyphSizeName(size);
    }
}

// Every letter must be legible: its fill light and its rim dark, whatever it
// is drawn over.
TEST(PicturesTest, glyphsAreLightWithADarkRim) {
    for (int size = 0; size < 3; ++size) {
        for (char c : tamo::glyphCharacters()) {
            if (c == ' ') {
                continue;
            }
            std::string name = std::string(1, c) + " " + tamo::glyphSizeName(size);
            Picture p = loadByName(name);
            ASSERT_TRUE(p) << name;
            int light = 0, dark = 0;
            for (int y = 0; y < p->h; ++y) {
                for (int x = 0; x < p->w; ++x) {
                    SDL_Color px = pixel(p.get(), x, y, nullptr);
                    if (isKey(px)) {
                        continue;
                    }
                    int lum = (px.r * 3 + px.g * 6 + px.b) / 10;
                    light += lum > 190;
                    dark += lum < 70;
                }
            }
            EXPECT_GT(light, 0) << name;
            EXPECT_GT(dark, light / 2) << name;
        }
    }
}

// The keyboard panel is drawn at (0, offset) over the whole screen: its key
// caps must stand exactly at the key table's rectangles.
TEST(PicturesTest, keyboardPanelMatchesTheKeyTable) {
    Picture p = loadByName("keyboard");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->w, 320);
    ASSERT_EQ(p->h, 240);
    struct Rect {
        int x, y, w;
    };
    std::vector<Rect> keys;
    const int rowX[] = {12, 27, 42}, rowLength[] = {10, 9, 7};
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < rowLength[r]; ++i) {
            keys.push_back({rowX[r] + 30 * i, 120 + 30 * r, 28});
        }
    }
    keys.push_back({252, 180, 50});
    keys.push_back({237, 210, 73});
    keys.push_back({57, 210, 178});
    ASSERT_EQ(keys.size(), 29u);
    auto lum = [&](int x, int y) {
        SDL_Color c = pixel(p.get(), x, y, nullptr);
        return (c.r * 3 + c.g * 6 + c.b) / 10;
    };
    for (const Rect& k : keys) {
        // The cap's face is lighter than the panel just outside its corners.
        int face = lum(k.x + 4, k.y + 4);
        EXPECT_GT(face, lum(k.x - 1, k.y - 1) + 20) << "key at " << k.x << "," << k.y;
        EXPECT_GT(face, lum(k.x + k.w, k.y + 28) + 20) << "key at " << k.x << "," << k.y;
        for (int y = k.y; y < k.y + 28; ++y) {
            EXPECT_TRUE(opaqueAt(p.get(), k.x, y));
            EXPECT_TRUE(opaqueAt(p.get(), k.x + k.w - 1, y));
        }
    }
    // The gap between Q and W is panel, not key.
    EXPECT_LT(lum(41, 125) + 20, lum(16, 124));
    // Text box: a dark field around (18, 87) wide enough for 15 medium
    // glyphs of at most 11 pixels' advance.
    for (int x = 18; x < 18 + 15 * 11; x += 4) {
        EXPECT_LT(lum(x, 95), 40) << "text box at x " << x;
    }
    // Above the panel the screen shows through.
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_FALSE(opaqueAt(p.get(), x, y)) << x << "," << y;
        }
    }
}

// The highscore screen writes its rows in the medium font at y 35 + 20 i;
// the keyboard's panel comes up over the table and must cover the third row
// whole, leaving the second untouched, rather than slice through a row.
TEST(PicturesTest, keyboardPanelEdgeFallsBetweenTheTablesRows) {
    Picture p = loadByName("keyboard"), glyph = loadByName("M medium");
    ASSERT_TRUE(p);
    ASSERT_TRUE(glyph);
    int top = -1;
    for (int y = 0; y < p->h && top < 0; ++y) {
        for (int x = 0; x < p->w; ++x) {
            if (opaqueAt(p.get(), x, y)) {
                top = y;
                break;
            }
        }
    }
    ASSERT_GE(top, 0) << "the keyboard picture is empty";
    const int rowHeight = glyph->h, second = 35 + 20, third = 35 + 40;
    EXPECT_GE(top, second + rowHeight) << "the panel covers part of the second row";
    EXPECT_LE(top, third) << "the panel slices the third row";
}

// The highscore table and the credits stand on "general": its text column
// (x 30 to 290) is one flat panel from the top of the screen to the bottom,
// so the title at the top and the credits' rows scrolling in and out never
// cross a frame edge.
TEST(PicturesTest, generalKeepsItsTextColumnFlatFromTopToBottom) {
    Picture p = loadByName("general");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->h, 240);
    const Uint16 panel = toRgb565(pixel(p.get(), 160, 120, nullptr));
    int other = 0;
    for (int y = 0; y < p->h; ++y) {
        for (int x = 30; x <= 290; ++x) {
            other += toRgb565(pixel(p.get(), x, y, nullptr)) != panel;
        }
    }
    EXPECT_EQ(other, 0) << "pixels of the text column differ from the panel";
}

// "title" shows the four entries in the boxes the menu hit-tests; lettering
// is light fill on a dark rim, so each box holds both.
TEST(PicturesTest, titleShowsAnEntryInEachMenuBox) {
    Picture p = loadByName("title");
    ASSERT_TRUE(p);
    for (int i = 0; i < 4; ++i) {
        int light = 0, dark = 0;
        for (int y = 79 + 37 * i; y < 116 + 37 * i; ++y) {
            for (int x = 18; x <= 104; ++x) {
                SDL_Color c = pixel(p.get(), x, y, nullptr);
                int lum = (c.r * 3 + c.g * 6 + c.b) / 10;
                light += lum > 200;
                dark += lum < 50;
            }
        }
        EXPECT_GT(light, 30) << "entry " << i;
        EXPECT_GT(dark, 30) << "entry " << i;
        // Nothing of the entry spills into the gap beside the column.
        for (int y = 79 + 37 * i + 8; y < 116 + 37 * i - 8; ++y) {
            SDL_Color c = pixel(p.get(), 108, y, nullptr);
            EXPECT_LT((c.r * 3 + c.g * 6 + c.b) / 10, 200) << "entry " << i << " y " << y;
        }
    }
}

// A switch lights its lane right across the middle of its plate; the plain
// curve, which is also the dark frame of a blinking switch, must not.
TEST(PicturesTest, everySwitchLightsItsLaneAndThePlainCurveDoesNot) {
    auto lampAtPlateCentre = [](SDL_Surface* s) {
        // The cell centre (20, h - 10), lifted to the belt's top.
        const int cx = 20, cy = s->h - 15;
        int lamp = 0;
        for (int y = cy - 2; y <= cy + 2; ++y) {
            for (int x = cx - 4; x <= cx + 4; ++x) {
                SDL_Color c = pixel(s, x, y, nullptr);
                lamp += !isKey(c) && c.r > 200 && c.g > 150 && c.b < 120;
            }
        }
        return lamp;
    };
    for (int turn = 0; turn < 4; ++turn) {
        std::string plain = "conveyor " + std::to_string(turn) + " turn";
        Picture high = loadByName(plain + " high"), low = loadByName(plain);
        ASSERT_TRUE(high) << plain << " high";
        ASSERT_TRUE(low) << plain;
        EXPECT_GE(lampAtPlateCentre(high.get()), 8) << plain << " high shows no lit lane";
        EXPECT_EQ(lampAtPlateCentre(low.get()), 0) << plain << " looks like a switch";
    }
}

namespace {

// Grey level as ImageMagick's -colorspace Gray takes it (Rec. 709 luma of
// the stored values), from 0 to 255; magenta counts as the colour it is.
double grey(SDL_Color c) {
    return 0.212656 * c.r + 0.715158 * c.g + 0.072186 * c.b;
}

// Pixels of two same-sized pictures whose grey levels differ by more than
// 40 %, as compare -metric AE -fuzz 40% -colorspace Gray counts them.
int greyDifference(SDL_Surface* a, SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            double d = grey(pixel(a, x, y, nullptr)) - grey(pixel(b, x, y, nullptr));
            count += std::fabs(d) > 0.4 * 255 + 1e-6;
        }
    }
    return count;
}

} // namespace

// What the cursor blinks between: a switch's lit picture and the plain curve
// of the same name. The light must be plenty at 1x and hug the curve's own
// belt, so that the blink never seems to move the way; the blink must change
// enough to find the cursor on a busy board; and nothing else beside the lane
// may stand out in colour or light, or it reads as an arrow to the exit the
// crate does not take.
TEST(PicturesTest, aSwitchLightsItsWayOnTheCurveAndMarksNothingElse) {
    // The lane's light, and the yellows of the gaps between its rollers and
    // of its edge against the plate.
    auto lit = [](SDL_Color c) {
        return grey(c) > 170 || (c.r > 120 && c.r >= c.g && c.g > c.b + 40);
    };
    for (int turn = 0; turn < 4; ++turn) {
        std::string plain = "conveyor " + std::to_string(turn) + " turn";
        Picture high = loadByName(plain + " high"), low = loadByName(plain);
        ASSERT_TRUE(high) << plain << " high";
        ASSERT_TRUE(low) << plain;
        ASSERT_EQ(high->w, low->w) << plain;
        ASSERT_EQ(high->h, low->h) << plain;
        // How far a pixel lies from the plain curve's belt, up to 9.
        auto fromCurve = [&](int x, int y) {
            for (int r = 0; r < 9; ++r) {
                for (int dy = -r; dy <= r; ++dy) {
                    for (int dx = -r; dx <= r; ++dx) {
                        int px = x + dx, py = y + dy;
                        if (px >= 0 && py >= 0 && px < low->w && py < low->h &&
                            opaqueAt(low.get(), px, py)) {
                            return r;
                        }
                    }
                }
            }
            return 9;
        };
        int lamp = 0, farest = 0, marks = 0;
        for (int y = 0; y < high->h; ++y) {
            for (int x = 0; x < high->w; ++x) {
                SDL_Color c = pixel(high.get(), x, y, nullptr);
                if (isKey(c)) {
                    continue;
                }
                if (lit(c)) {
                    ++lamp;
                    farest = std::max(farest, fromCurve(x, y));
                } else if (!opaqueAt(low.get(), x, y)) {
                    int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
                    marks += hi - lo > 60 || grey(c) > 170;
                }
            }
        }
        EXPECT_GE(lamp, 200) << plain << " high: too little light to read at a glance";
        EXPECT_LE(farest, 3) << plain << " high lights pixels away from the curve's belt";
        EXPECT_EQ(marks, 0) << plain << " high marks its plate beside the lane";
        // The cursor's switch is told from the others only by its blink's
        // plain frame: the change must be wide, by light and dark alone.
        EXPECT_GE(greyDifference(high.get(), low.get()), 105)
            << plain << ": the cursor's blink changes too little";
    }
}

// A switch facing d shows "d turn" in one state and "d+1 turn" in the other,
// nearly always highlighted: the two must tell apart at a glance, by light
// and dark alone, not only at a close look.
TEST(PicturesTest, aSwitchsTwoStatesDifferPlainlyInGrey) {
    for (int d = 0; d < 4; ++d) {
        std::string one = "conveyor " + std::to_string(d) + " turn high";
        std::string other = "conveyor " + std::to_string((d + 1) % 4) + " turn high";
        Picture a = loadByName(one), b = loadByName(other);
        ASSERT_TRUE(a) << one;
        ASSERT_TRUE(b) << other;
        ASSERT_EQ(a->w, b->w) << one;
        ASSERT_EQ(a->h, b->h) << one;
        EXPECT_GE(greyDifference(a.get(), b.get()), 100)
            << "a switch facing " << d << ": " << one << " and " << other
            << " look nearly the same in grey";
    }
}

// The five places are whole, lit hearts; a lost life flies to its place and
// must hide the lit heart there completely, and read darker than it.
TEST(PicturesTest, aLostLifeCoversItsLitPlace) {
    Picture place = loadByName("life shadow"), lost = loadByName("life");
    ASSERT_TRUE(place);
    ASSERT_TRUE(lost);
    // Where the game puts them: the place with its origin (w / 2, h) at
    // (220, 240), the lost life with its origin (20, h - 10) at (220, 228).
    const int placeX = 220 - place->w / 2, placeY = 240 - place->h;
    const int lostX = 220 - 20, lostY = 228 - (lost->h - 10);
    int shown = 0, peeking = 0;
    double placeGrey = 0, lostGrey = 0;
    int lostPixels = 0;
    for (int y = 0; y < place->h; ++y) {
        for (int x = 0; x < place->w; ++x) {
            Uint8 a;
            SDL_Color c = pixel(place.get(), x, y, &a);
            if (a < 64) {
                continue;
            }
            ++shown;
            placeGrey += grey(c);
            int lx = placeX + x - lostX, ly = placeY + y - lostY;
            bool covered =
                lx >= 0 && ly >= 0 && lx < lost->w && ly < lost->h && opaqueAt(lost.get(), lx, ly);
            peeking += !covered;
        }
    }
    for (int y = 0; y < lost->h; ++y) {
        for (int x = 0; x < lost->w; ++x) {
            SDL_Color c = pixel(lost.get(), x, y, nullptr);
            if (!isKey(c)) {
                lostGrey += grey(c);
                ++lostPixels;
            }
        }
    }
    ASSERT_GT(shown, 100) << "the place shows almost nothing";
    ASSERT_GT(lostPixels, 100) << "the lost life shows almost nothing";
    EXPECT_EQ(peeking, 0) << "pixels of the lit heart show round the lost one";
    EXPECT_GE(placeGrey / shown - lostGrey / lostPixels, 40)
        << "a lost life does not read darker than a life left";
}

// The result banners hold one word between hazard stripes at both ends; the
// longest word must keep clear space from the stripes on either side.
TEST(PicturesTest, bannerWordsKeepClearOfTheirStripes) {
    for (const char* name : {"text paused", "text win", "text fail"}) {
        Picture p = loadByName(name);
        ASSERT_TRUE(p) << name;
        // Across the middle rows: the lettering's light fill, and the
        // saturated accent colour of stripes and frame.
        int textLeft = p->w, textRight = -1;
        std::vector<bool> accent(static_cast<size_t>(p->w), false);
        for (int y = p->h / 2 - 6; y <= p->h / 2 + 6; ++y) {
            for (int x = 0; x < p->w; ++x) {
                Uint8 a;
                SDL_Color c = pixel(p.get(), x, y, &a);
                if (a < 128) {
                    continue;
                }
                int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
                if (lo > 200) {
                    textLeft = std::min(textLeft, x);
                    textRight = std::max(textRight, x);
                } else if (hi > 90 && hi - lo > 90) {
                    accent[static_cast<size_t>(x)] = true;
                }
            }
        }
        ASSERT_LT(textLeft, textRight) << name << " shows no word";
        int leftAccent = -1, rightAccent = p->w;
        for (int x = 0; x < textLeft; ++x) {
            leftAccent = accent[static_cast<size_t>(x)] ? x : leftAccent;
        }
        for (int x = p->w - 1; x > textRight; --x) {
            rightAccent = accent[static_cast<size_t>(x)] ? x : rightAccent;
        }
        EXPECT_GE(textLeft - leftAccent - 1, 6) << name << ": word touches the left stripes";
        EXPECT_GE(rightAccent - textRight - 1, 6) << name << ": word touches the right stripes";
    }
}

// The same sources give the same files: drawing the set again elsewhere
// reproduces every file byte for byte.
TEST(PicturesTest, generatorIsDeterministic) {
    const TemporaryDirectory dir("cargotte-pictures");
    ASSERT_FALSE(dir.path.empty());
    // On a cross build the generator runs under the emulator the suite names.
    const char* emulator = std::getenv("CARGOTTE_EMULATOR");
    std::string command = std::string(emulator ? emulator : "") +
                          " tools/generators/mediagen/cargotte-mediagen pictures '" + dir.path +
                          "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const tamo::ResourceEntry& r : tamo::imageTable()) {
        std::string again = readFile(dir.file(r.file));
        EXPECT_FALSE(again.empty()) << r.file;
        EXPECT_TRUE(again == readFile(r.file)) << r.file << " differs between two runs";
    }
}

namespace {

// How a picture looks to a player without red-sensitive or green-sensitive
// cones, by the matrices the colour-check sheet uses too.
const auto& VISION = colourvision::MATRIX;
const auto& VISION_NAME = colourvision::NAME;

double linear(Uint8 v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of a pixel as the given kind of vision sees it.
double seenLuminance(SDL_Color c, int vision) {
    const double in[3] = {linear(c.r), linear(c.g), linear(c.b)};
    double out[3];
    for (int i = 0; i < 3; ++i) {
        out[i] = std::clamp(VISION[vision][i][0] * in[0] + VISION[vision][i][1] * in[1] +
                                VISION[vision][i][2] * in[2],
                            0.0, 1.0);
    }
    return 0.2126 * out[0] + 0.7152 * out[1] + 0.0722 * out[2];
}

// The symbol of a crate or gate sign: the pixels that stand out as near
// white, above row maxY. A face colour that turns as light as the symbol
// under the simulation would merge with it and blow the mask up.
struct Mask {
    std::vector<bool> on;
    int w = 0, h = 0, count = 0;
    double cx = 0, cy = 0;
};

Mask symbolMask(SDL_Surface* s, int vision, int maxY) {
    Mask m;
    m.w = s->w;
    m.h = s->h;
    m.on.assign(static_cast<size_t>(m.w * m.h), false);
    for (int y = 0; y < std::min(maxY, s->h); ++y) {
        for (int x = 0; x < s->w; ++x) {
            SDL_Color c = pixel(s, x, y, nullptr);
            if (!isKey(c) && seenLuminance(c, vision) > 0.85) {
                m.on[static_cast<size_t>(y * m.w + x)] = true;
                ++m.count;
                m.cx += x;
                m.cy += y;
            }
        }
    }
    if (m.count) {
        m.cx /= m.count;
        m.cy /= m.count;
    }
    return m;
}

// Pixels in which two masks differ once their centres are laid on each
// other, so that two equal shapes a pixel apart still count as equal.
int shapeDifference(const Mask& a, const Mask& b) {
    int dx = static_cast<int>(std::lround(b.cx - a.cx));
    int dy = static_cast<int>(std::lround(b.cy - a.cy));
    int diff = 0;
    for (int y = -2; y < a.h + 2; ++y) {
        for (int x = -2; x < a.w + 2; ++x) {
            auto at = [](const Mask& m, int px, int py) {
                return px >= 0 && py >= 0 && px < m.w && py < m.h &&
                       m.on[static_cast<size_t>(py * m.w + px)];
            };
            diff += at(a, x, y) != at(b, x + dx, y + dy);
        }
    }
    return diff;
}

} // namespace

// Players who cannot tell the colours apart go by the symbols: under each
// simulated colour-vision deficiency, every crate's symbol and every gate
// sign's symbol must still stand out as a shape of its own, different from
// each of the other five.
TEST(PicturesTest, colourSymbolsDifferPairwiseUnderColourBlindness) {
    const auto& colours = tamo::COLOUR_NAMES;
    struct Kind {
        const char* prefix;
        int maxY; // the symbol lies above this row
    };
    const Kind kinds[] = {{"crate ", 22}, {"gate 0 ", 30}, {"gate 1 ", 30}};
    for (const Kind& kind : kinds) {
        for (int vision = 0; vision < 3; ++vision) {
            std::vector<Mask> masks;
            for (const char* colour : colours) {
                std::string name = std::string(kind.prefix) + colour;
                Picture p = loadByName(name);
                ASSERT_TRUE(p) << name;
                masks.push_back(symbolMask(p.get(), vision, kind.maxY));
                EXPECT_GE(masks.back().count, 20)
                    << name << ": symbol too small under " << VISION_NAME[vision];
                EXPECT_LE(masks.back().count, 110)
                    << name << ": symbol merges with its face under " << VISION_NAME[vision];
            }
            for (int i = 0; i < 6; ++i) {
                for (int j = i + 1; j < 6; ++j) {
                    int diff = shapeDifference(masks[i], masks[j]);
                    int smaller = std::min(masks[i].count, masks[j].count);
                    EXPECT_GE(diff, std::max(10, smaller / 4))
                        << kind.prefix << colours[i] << " and " << kind.prefix << colours[j]
                        << " look alike under " << VISION_NAME[vision];
                }
            }
        }
    }
}
