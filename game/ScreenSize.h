// SPDX-License-Identifier: MIT
#ifndef GAME_SCREENSIZE_H
#define GAME_SCREENSIZE_H

// The game's screen in its own pixels; the window scaling enlarges it, the
// game never sees more. Plain data with no SDL in it, so the media
// generator draws its full-screen pictures to the same size and the tests
// and scripts touch the same screen.
struct ScreenSize {
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 240;
};

#endif
