// SPDX-License-Identifier: MIT
// Writes the screen's layout as shell variables for the scripts that drive
// the game under X, from the same definitions the game lays its screens out
// by, so that no script carries a coordinate of its own.
#include "game/BoardGeometry.h"
#include "game/HudLayout.h"
#include "game/ScreenSize.h"
#include "highscore/HighscoreLayout.h"
#include "highscore/KeyboardLayout.h"
#include "scenes/MenuLayout.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The quotes are part of the returned text: box(1, 2, 30, 40) gives "1 2 30 40" with its quotes,
// which the shell reads as one word. Without them each box in MENU_BOXES would split into four
// elements.
std::string box(int x, int y, int w, int h) {
    std::ostringstream out;
    out << '"' << x << ' ' << y << ' ' << w << ' ' << h << '"';
    return out.str();
}

// Gives the subscript a script uses to look a key up in KEY_BOXES. The three keys spelled out
// would be hard to write or read as bare characters; any other key is its own name, so 'A' gives
// "A".
std::string keyName(char c) {
    switch (c) {
    case KeyboardLayout::BACKSPACE:
        return "backspace";
    case KeyboardLayout::RETURN:
        return "return";
    case ' ':
        return "space";
    default:
        return std::string(1, c);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: cargotte-layoutgen OUTPUT.sh\n";
        return EXIT_FAILURE;
    }
    // The whole text is gathered in memory first, so the output file is not touched until every
    // value is in it.
    std::ostringstream out;
    out << "# shellcheck shell=bash disable=SC2034\n"
        << "# The screen's layout in game pixels, written by the build from the game's\n"
        << "# own definitions; boxes are \"LEFT TOP WIDTH HEIGHT\".\n";
    out << "SCREEN_W=" << ScreenSize::WIDTH << "\nSCREEN_H=" << ScreenSize::HEIGHT << "\n";

    out << "# The main menu's entries, from the top.\nMENU_BOXES=(";
    // Entries go out in index order, so element 0 of the shell array is entry 0 of the menu.
    for (int i = 0; i < MenuLayout::ENTRIES; ++i) {
        out << (i > 0 ? " " : "")
            << box(MenuLayout::LEFT, MenuLayout::entryTop(i), MenuLayout::WIDTH,
                   MenuLayout::ENTRY_HEIGHT);
    }
    out << ")\n";

    const int button = HudLayout::BUTTON_SIZE;
    const int width = ScreenSize::WIDTH;
    out << "# The game's buttons; the quit button is drawn only while paused.\n"
        << "PAUSE_BOX="
        << box(HudLayout::pauseLeft(width, button), HudLayout::BUTTON_TOP, button, button)
        << "\nQUIT_BOX="
        << box(HudLayout::quitLeft(width, button, button), HudLayout::BUTTON_TOP, button, button)
        << "\n";

    // Bash needs -A before it takes names as subscripts, and -g keeps the array global even when a
    // function sources the file.
    out << "# The name-entry keyboard's keys on the shown panel, by character\n"
        << "# (backspace, return and space by name).\ndeclare -gA KEY_BOXES=(";
    for (size_t i = 0; i < KeyboardLayout::KEY_COUNT; ++i) {
        const KeyPlace& key = KeyboardLayout::KEYS[i];
        out << (i > 0 ? " " : "") << '[' << keyName(key.character)
            << "]=" << box(key.x, key.y, key.width(), KeyPlace::HEIGHT);
    }
    out << ")\n";

    // The strip runs down to the screen's bottom edge: a top of 200 on a screen 240 high would
    // give a height of 40.
    out << "# The highscore screen's strip under the table where a failed save is told.\n"
        << "SAVE_FAILED_BOX="
        << box(0, HighscoreLayout::SAVE_FAILED_Y, ScreenSize::WIDTH,
               ScreenSize::HEIGHT - HighscoreLayout::SAVE_FAILED_Y)
        << "\n";

    // Each step is an X and Y pair, since a move along one board axis may shift both. Cell (2, 3)
    // has its X at origin X + 2 * column step X + 3 * row step X, and its Y likewise.
    out << "# Board cells: the screen place of cell (column, row) is CELL_ORIGIN +\n"
        << "# column * CELL_COLUMN_STEP + row * CELL_ROW_STEP, as \"X Y\".\n"
        << "CELL_ORIGIN=\"" << BoardGeometry::screenX(0, 0) << ' ' << BoardGeometry::screenY(0, 0)
        << "\"\nCELL_COLUMN_STEP=\"" << BoardGeometry::stepX(1, 0) << ' '
        << BoardGeometry::stepY(1, 0) << "\"\nCELL_ROW_STEP=\"" << BoardGeometry::stepX(0, 1) << ' '
        << BoardGeometry::stepY(0, 1) << "\"\n";

    // Binary mode keeps line ends as a bare newline on Windows too, where bash would otherwise
    // take the carriage return into the values.
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    // Closing flushes what is still buffered, so the one test after it catches a failed open,
    // write or flush.
    file.close();
    if (!file) {
        std::cerr << "cargotte-layoutgen: cannot write " << argv[1] << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
