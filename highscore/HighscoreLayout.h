// SPDX-License-Identifier: MIT
#ifndef HIGHSCORELAYOUT_H
#define HIGHSCORELAYOUT_H

// The highscore screen's texts, in screen pixels of the 320 x 240 screen:
// the title, the ten rows and the one line that tells of a failed save.
// Plain data with no SDL in it: the scene places its texts by it, and the
// pictures behind them leave it room.
struct HighscoreLayout {
    // The title's top; it is centred on the screen.
    static constexpr int TITLE_Y = 2;
    // Row p (from 1) has its top at FIRST_ROW_Y + ROW_STEP * (p - 1).
    static constexpr int FIRST_ROW_Y = 35;
    static constexpr int ROW_STEP = 20;
    static constexpr int LABEL_X = 30;
    static constexpr int NAME_X = 60;
    // The scores end this far from the screen's right edge.
    static constexpr int SCORE_RIGHT_MARGIN = 30;
    // The failed save's line, in the small font, centred under the tenth row
    // (whose medium glyphs end at 230).
    static constexpr int SAVE_FAILED_Y = 230;

    static constexpr int rowY(int position) { return FIRST_ROW_Y + ROW_STEP * (position - 1); }
};

#endif
