// SPDX-License-Identifier: MIT
#ifndef GAME_HUDLAYOUT_H
#define GAME_HUDLAYOUT_H

// Where the head-up display of the game screen lies, in screen pixels:
// the score line at the bottom left, the five lives at the bottom right,
// the pause button in the top right corner and the quit button, shown
// while paused, to its left. Everything is measured from the screen's edges
// so that it follows the window's size. Plain data with no SDL in it: the
// game places its score line, life shadows and buttons by it, the media
// generator draws the plates under them and its review pictures by it, and
// the tests and scripts touch the buttons it gives.
struct HudLayout {
    // The score line's top-left corner.
    static constexpr int SCORE_LEFT = 5;
    static constexpr int SCORE_ABOVE_BOTTOM = 23;

    // The lives: a row of shadows standing on the bottom edge, LIFE_SPACING
    // apart, the first one's middle FIRST_LIFE_FROM_RIGHT from the right
    // edge. A lost life's marker flies to its shadow and lands
    // LIFE_MARKER_ABOVE_BOTTOM above the bottom edge.
    static constexpr int LIVES = 5;
    static constexpr int LIFE_SPACING = 18;
    static constexpr int FIRST_LIFE_FROM_RIGHT = 100;
    static constexpr int LIFE_MARKER_ABOVE_BOTTOM = 12;

    // The buttons are square pictures of BUTTON_SIZE pixels (the game takes
    // the size of the pictures it has), BUTTON_MARGIN from the top and right
    // edges and as far from each other.
    static constexpr int BUTTON_SIZE = 26;
    static constexpr int BUTTON_MARGIN = 5;

    // The middle of life i's shadow (0 the leftmost).
    static constexpr int lifeX(int screenWidth, int i) {
        return screenWidth - FIRST_LIFE_FROM_RIGHT + LIFE_SPACING * i;
    }
    // The top-left corner of the pause button and of the quit button.
    static constexpr int pauseLeft(int screenWidth, int pauseWidth) {
        return screenWidth - pauseWidth - BUTTON_MARGIN;
    }
    static constexpr int quitLeft(int screenWidth, int pauseWidth, int quitWidth) {
        return pauseLeft(screenWidth, pauseWidth) - BUTTON_MARGIN - quitWidth;
    }
    static constexpr int BUTTON_TOP = BUTTON_MARGIN;
};

#endif
