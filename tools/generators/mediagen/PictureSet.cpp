// SPDX-License-Identifier: MIT
#include "PictureSet.h"

#include "ResourceTable.h"
#include "highscore/KeyPlace.h"

#include <cstdlib>
#include <stdexcept>

namespace {

// Turns a picture's table name into a drawing, and writes the whole table to disk. make() compares
// the name with fixed names and prefixes, cuts numbers and colours out of the rest, and passes
// them to the board, HUD, screen or lettering code; a name that fits nowhere ends as null.
// writeTable() runs make() for the table's rows in order and stops with an exception at the first
// failure. icon() stands apart and draws straight onto a canvas of its own.
int colourIndex(const std::string& name) {
    for (int i = 0; i < tamo::COLOUR_COUNT; ++i) {
        if (name == tamo::COLOUR_NAMES[i]) {
            return i;
        }
    }
    return -1;
}

// A string shorter than the prefix compares as unequal, so it needs no length check of its own.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

PictureSet::PictureSet(const Lettering& lettering)
    : letters(lettering), hud(lettering), screens(lettering) {}

std::unique_ptr<Canvas> PictureSet::make(const std::string& name) const {
    if (name == "splash") {
        return screens.splash();
    }
    if (name == "title") {
        return screens.title();
    }
    if (name == "general") {
        return screens.general();
    }
    if (name == "level") {
        return screens.level();
    }
    // The prefix has 9 characters, so the page digit is at index 9. The length test comes first to
    // make that index valid and to refuse longer names.
    if (name.size() == 10 && startsWith(name, "tutorial ") && name[9] >= '1' && name[9] <= '4') {
        return screens.tutorial(name[9] - '0');
    }
    if (name == "menu selected") {
        return screens.menuSelected();
    }
    if (name == "key normal selected") {
        return screens.keyHighlight(KeyPlace::widthOf(KEY_NORMAL), KeyPlace::HEIGHT);
    }
    if (name == "key backspace selected") {
        return screens.keyHighlight(KeyPlace::widthOf(KEY_BACKSPACE), KeyPlace::HEIGHT);
    }
    if (name == "key return selected") {
        return screens.keyHighlight(KeyPlace::widthOf(KEY_RETURN), KeyPlace::HEIGHT);
    }
    if (name == "key space selected") {
        return screens.keyHighlight(KeyPlace::widthOf(KEY_SPACE), KeyPlace::HEIGHT);
    }
    if (startsWith(name, "click ")) {
        // Text without a leading number reads as 0, which the range test below turns into null.
        int frame = std::atoi(name.c_str() + 6);
        return frame >= 1 && frame <= 10 ? hud.click(frame) : nullptr;
    }
    if (startsWith(name, "conveyor ")) {
        return BoardArt::makeConveyor(name.substr(9));
    }
    if (startsWith(name, "crate ")) {
        int c = colourIndex(name.substr(6));
        return c >= 0 ? BoardArt::makeCrate(c) : nullptr;
    }
    if (startsWith(name, "gate ")) {
        // The back layer's prefix also begins with "gate ", so it has to be told apart here: "gate
        // bg 0 green" and "gate 0 green" both leave "0 green".
        bool back = startsWith(name, "gate bg ");
        std::string rest = name.substr(back ? 8 : 5);
        // Three characters are the least that hold the direction, the blank and a colour, and they
        // make the indexing here and the substr(2) below valid.
        if (rest.size() < 3 || (rest[0] != '0' && rest[0] != '1') || rest[1] != ' ') {
            return nullptr;
        }
        int c = colourIndex(rest.substr(2));
        return c >= 0 ? BoardArt::makeGate(rest[0] - '0', c, back) : nullptr;
    }
    if (name == "truck 0" || name == "truck 1") {
        return BoardArt::makeTruck(name[6] - '0');
    }
    if (name == "button pause" || name == "button pause active") {
        // "button pause" has 12 characters, so a longer name that got this far is the active one.
        // The quit button does the same with 11.
        return hud.button("pause", name.size() > 12);
    }
    if (name == "button quit" || name == "button quit active") {
        return hud.button("quit", name.size() > 11);
    }
    if (name == "text paused") {
        return hud.banner("PAUSED", 0xffd23a);
    }
    if (name == "text win") {
        return hud.banner("WELL DONE", 0x2eb84a);
    }
    if (name == "text fail") {
        return hud.banner("GAME OVER", 0xe0342c);
    }
    if (name == "keyboard") {
        return screens.keyboard();
    }
    if (name == "star") {
        return hud.star();
    }
    if (name == "life") {
        return hud.life();
    }
    if (name == "life shadow") {
        return hud.lifeShadow();
    }
    // Glyphs: the character, a blank, the size.
    if (name.size() > 2 && name[1] == ' ' &&
        tamo::glyphCharacters().find(name[0]) != std::string::npos) {
        // The rest of the name must equal a size name exactly: "A medium" gives size 1, and an
        // unknown size falls through to null.
        for (int size = 0; size < 3; ++size) {
            if (name.substr(2) == tamo::glyphSizeName(size)) {
                return letters.glyph(name[0], Lettering::gameStyle(size));
            }
        }
    }
    return nullptr;
}

// Rows before the failing one have already been written when this throws.
void PictureSet::writeTable(const std::string& outputDir) const {
    for (const tamo::ResourceEntry& row : tamo::imageTable()) {
        std::unique_ptr<Canvas> picture = make(row.name);
        if (!picture) {
            throw std::runtime_error("no drawing for picture \"" + row.name + "\"");
        }
        bool keyed = !row.keepFormat;
        // A keyed picture has to be flattened before it is saved; the others keep their alpha.
        if (keyed) {
            picture->flatten();
        }
        std::string path = outputDir + "/" + row.file;
        if (!picture->save(path, keyed)) {
            throw std::runtime_error("cannot write " + path);
        }
    }
}

std::unique_ptr<Canvas> PictureSet::icon(int size) const {
    auto c = std::make_unique<Canvas>(size, size);
    cairo_t* cr = c->cr();
    // Drawn on a 44-pixel grid and scaled, so every size shows the same art.
    double s = size / 44.0;
    // A size of 88 gives a scale of 2, and the coordinates below stay those of the 44-pixel grid.
    cairo_scale(cr, s, s);
    BoardArt::drawConveyor(cr, 22, 34, "02");
    // Drawn after the belt and raised by the belt's height, so that the crate covers the belt and
    // stands on its top.
    BoardArt::drawCrate(cr, 22, 34 - BoardArt::BELT_TOP, 2);
    return c;
}
