// SPDX-License-Identifier: MIT
#include "ResourceTable.h"

#include <cstdio>

namespace tamo {

// Pairs the short names the game looks up with media file paths, in one list each for pictures,
// sounds and music. Picture rows are mostly put together in loops from the colour names, conveyor
// suffixes and glyph helpers here, so a change to one of those changes both names and paths. Each
// list is built on the first call of its function and kept. ResourceManager uses the names as map
// keys, so a name repeated within one list would load over the earlier row's handle.
const char* const COLOUR_NAMES[COLOUR_COUNT] = {"blue",   "green", "orange",
                                                "purple", "red",   "yellow"};

const char* const CONVEYOR_SUFFIXES[CONVEYOR_COUNT] = {
    "02",          "13",          "02 con 1",    "02 con 3",    "13 con 0", "13 con 2",
    "02 cross",    "13 cross",    "0 turn",      "1 turn",      "2 turn",   "3 turn",
    "0 turn high", "1 turn high", "2 turn high", "3 turn high",
};

namespace {

// Works on its own copy, so the caller's text keeps its spaces: "02 con 1" becomes "02_con_1" in
// the file path while the row is still named "conveyor 02 con 1".
std::string underscored(std::string s) {
    for (char& c : s) {
        if (c == ' ') {
            c = '_';
        }
    }
    return s;
}

// Gives 214 rows: 8 backgrounds, 5 highlights, 10 clicks, 16 conveyors, 6 crates, 24 gates, 2
// trucks, 11 overlays and 132 glyphs. With "dummy" that makes the 215 images ResourceManager
// counts.
std::vector<ResourceEntry> buildImages() {
    std::vector<ResourceEntry> t;
    const char* backgrounds[][2] = {
        {"splash", "bg_splash"},         {"title", "bg_title"},
        {"general", "bg_general"},       {"level", "bg_level"},
        {"tutorial 1", "bg_tutorial_1"}, {"tutorial 2", "bg_tutorial_2"},
        {"tutorial 3", "bg_tutorial_3"}, {"tutorial 4", "bg_tutorial_4"},
    };
    for (auto& b : backgrounds) {
        t.push_back({b[0], std::string("media/") + b[1] + ".png", false});
    }
    const char* highlights[][2] = {
        {"menu selected", "menu_selected"},
        {"key normal selected", "key_normal_selected"},
        {"key backspace selected", "key_backspace_selected"},
        {"key return selected", "key_return_selected"},
        {"key space selected", "key_space_selected"},
    };
    for (auto& h : highlights) {
        t.push_back({h[0], std::string("media/") + h[1] + ".png", true});
    }
    // The number is padded in the file but not in the name: 3 gives "click 3" and
    // "media/click_03.png".
    for (int i = 1; i <= 10; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "media/click_%02d.png", i);
        t.push_back({"click " + std::to_string(i), file, true});
    }
    for (const char* c : CONVEYOR_SUFFIXES) {
        t.push_back(
            {std::string("conveyor ") + c, "media/conveyor_dir_" + underscored(c) + ".png", false});
    }
    for (const char* c : COLOUR_NAMES) {
        t.push_back({std::string("crate ") + c, std::string("media/crate-") + c + ".png", false});
    }
    // Direction 0 in the name is "right" in the file and 1 is "left"; "gate bg 1 red" is
    // "media/gate-red-left-bg.png".
    for (const char* c : COLOUR_NAMES) {
        std::string base = std::string("media/gate-") + c;
        t.push_back({std::string("gate 0 ") + c, base + "-right-fg.png", false});
        t.push_back({std::string("gate bg 0 ") + c, base + "-right-bg.png", false});
        t.push_back({std::string("gate 1 ") + c, base + "-left-fg.png", false});
        t.push_back({std::string("gate bg 1 ") + c, base + "-left-bg.png", false});
    }
    t.push_back({"truck 0", "media/truck_dir0.png", false});
    t.push_back({"truck 1", "media/truck_dir1.png", false});
    const std::vector<ResourceEntry> overlays = {
        {"button pause", "media/button_pause.png", true},
        {"button pause active", "media/button_pause_on.png", true},
        {"button quit", "media/button_quit.png", true},
        {"button quit active", "media/button_quit_on.png", true},
        {"text paused", "media/text_paused.png", true},
        {"text fail", "media/text_fail.png", true},
        {"text win", "media/text_win.png", true},
        {"keyboard", "media/keyboard.png", false},
        {"star", "media/star.png", false},
        {"life", "media/life.png", false},
        {"life shadow", "media/life_shadow.png", true},
    };
    t.insert(t.end(), overlays.begin(), overlays.end());
    // All 44 glyphs of one size come before the next size. The name holds the character itself,
    // the path its token, since a '/' would split the path: '/' gives "/ small" and
    // "media/font_slash_small.png". The space glyph's name therefore starts with two spaces.
    for (int size = 0; size < 3; ++size) {
        for (char c : glyphCharacters()) {
            std::string s = glyphSizeName(size);
            t.push_back({std::string(1, c) + " " + s,
                         "media/font_" + glyphToken(c) + "_" + s + ".png", false});
        }
    }
    return t;
}

} // namespace

const std::vector<ResourceEntry>& imageTable() {
    static const std::vector<ResourceEntry> table = buildImages();
    return table;
}

// Sounds have a map of their own, so "life" can name both a sound and a picture. The last field
// has no effect here, as ResourceManager passes it on for pictures only.
const std::vector<ResourceEntry>& soundTable() {
    static const std::vector<ResourceEntry> table = {
        {"switch", "media/snd_button-25.wav", false},  {"click", "media/snd_button-30.wav", false},
        {"drive", "media/snd_truck_drive.wav", false}, {"back", "media/snd_truck_back.wav", false},
        {"crate", "media/snd_crate.wav", false},       {"point", "media/snd_point.wav", false},
        {"life", "media/snd_life.wav", false},         {"fail", "media/snd_fail.wav", false},
        {"win", "media/snd_win.wav", false},
    };
    return table;
}

const std::vector<ResourceEntry>& musicTable() {
    static const std::vector<ResourceEntry> table = {
        {"game over", "media/music_game_over.wav", false},
        {"menu", "media/music_menu.wav", false},
        {"game", "media/music_game.wav", false},
    };
    return table;
}

// A character added here gets a row in each size, and needs a case in glyphToken if it cannot
// stand in a file name.
const std::string& glyphCharacters() {
    static const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ /.,:;-\"";
    return chars;
}

std::string glyphToken(char c) {
    switch (c) {
    case ' ':
        return "space";
    case '/':
        return "slash";
    case '.':
        return "dot";
    case ',':
        return "comma";
    case ':':
        return "colon";
    case ';':
        return "semicolon";
    case '-':
        return "dash";
    case '"':
        return "quote";
    default:
        return std::string(1, c);
    }
}

// A size outside 0 to 2 gives an empty string, not null, so the result can go straight into a
// std::string.
const char* glyphSizeName(int size) {
    static const char* const names[] = {"small", "medium", "large"};
    return (size >= 0 && size < 3) ? names[size] : "";
}

} // namespace tamo
