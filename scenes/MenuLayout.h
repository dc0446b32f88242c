// SPDX-License-Identifier: MIT
#ifndef SCENES_MENULAYOUT_H
#define SCENES_MENULAYOUT_H

// The main menu's entry boxes, in screen pixels: one column of ENTRIES boxes
// of WIDTH x ENTRY_HEIGHT, the first with its top-left corner at (LEFT, TOP),
// each next one right below. Plain data with no SDL in it: the menu scene
// hit-tests touches and places its highlight by it, the media generator
// draws the entries of the title picture and the highlight to it, and the
// tests and scripts touch the entries it gives.
struct MenuLayout {
    static constexpr int ENTRIES = 4;
    static constexpr int LEFT = 18;
    static constexpr int TOP = 79;
    static constexpr int WIDTH = 87;
    static constexpr int ENTRY_HEIGHT = 37;

    // The rightmost column that still belongs to the boxes.
    static constexpr int RIGHT = LEFT + WIDTH - 1;
    static constexpr int entryTop(int entry) { return TOP + ENTRY_HEIGHT * entry; }
};

#endif
