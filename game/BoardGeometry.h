// SPDX-License-Identifier: MIT
#ifndef GAME_BOARDGEOMETRY_H
#define GAME_BOARDGEOMETRY_H

// Where the board lies on the screen and how its pictures stand on it: the
// projection of a cell to screen pixels, the order in which objects are
// drawn, and the pixel of each picture that sits on its cell. Plain
// constants and arithmetic, no SDL, so the game, the level checker, the
// level bot, the media generator and the tests all place the board the same
// way. The functions are templates over the number type so that each user
// keeps its own precision (the game floats, the drawings doubles) while
// sharing the formula.
//
// Units: grid positions in cells (x = column, y = row, fractions between
// cells), screen positions in pixels of the 320 x 240 screen, y down.
class BoardGeometry {
public:
    // One cell's top face on screen: a diamond this wide and this high.
    static constexpr int CELL_WIDTH = 40;
    static constexpr int CELL_HEIGHT = 20;
    static constexpr int HALF_CELL_WIDTH = CELL_WIDTH / 2;
    static constexpr int HALF_CELL_HEIGHT = CELL_HEIGHT / 2;
    // The screen position of cell (0, 0)'s centre; the columns run up to the
    // right, the rows down to the right.
    static constexpr int ORIGIN_X = -200;
    static constexpr int ORIGIN_Y = 120;

    // Screen offset of a step of (du, dv) cells.
    template <typename T> static constexpr T stepX(T du, T dv) {
        return T(HALF_CELL_WIDTH) * (du + dv);
    }
    template <typename T> static constexpr T stepY(T du, T dv) {
        return T(HALF_CELL_HEIGHT) * (dv - du);
    }
    // Screen pixels of a grid position.
    template <typename T> static constexpr T screenX(T column, T row) {
        return stepX(column, row) + T(ORIGIN_X);
    }
    template <typename T> static constexpr T screenY(T column, T row) {
        return stepY(column, row) + T(ORIGIN_Y);
    }
    // Whether a screen offset from a cell's centre lies strictly inside the
    // cell's top face.
    static constexpr bool onTopFace(int dx, int dy) {
        return (dx < 0 ? -dx : dx) * HALF_CELL_HEIGHT + (dy < 0 ? -dy : dy) * HALF_CELL_WIDTH <
               HALF_CELL_WIDTH * HALF_CELL_HEIGHT;
    }

    // Crates ride on the belts' surface, drawn this many pixels above the
    // floor of their cell.
    static constexpr int CRATE_LIFT = 5;

    // Drawing order: objects are drawn by rising key, the squared distance
    // from a grid point far up the board plus the square of a bias per
    // kind. The biases put a crate over the belt it rides, a gate's front
    // over the crate going through it and a truck over what it docks at;
    // a gate's back layer and belts have none.
    static constexpr float DEPTH_ORIGIN_X = 18.0f;
    static constexpr float DEPTH_ORIGIN_Y = 0.0f;
    static constexpr double CRATE_DEPTH_BIAS = 6.0;
    static constexpr double GATE_DEPTH_BIAS = 6.8;
    static constexpr double TRUCK_DEPTH_BIAS = 30.0;
    template <typename T> static constexpr T depthKey(T x, T y, T bias) {
        const T dx = x - T(DEPTH_ORIGIN_X);
        const T dy = y - T(DEPTH_ORIGIN_Y);
        return dx * dx + dy * dy + bias * bias;
    }

    // Sprite origins: the pixel of a board picture, width x height, that is
    // drawn on the object's screen position. Belts, crates and gates put the
    // cell centre half a cell in from the left side for directions 0 and 3
    // and from the right side for 1 and 2, half a cell up from the bottom.
    template <typename T> static constexpr T originX(int direction, T width) {
        return direction == 0 || direction == 3 ? T(HALF_CELL_WIDTH) : width - T(HALF_CELL_WIDTH);
    }
    template <typename T> static constexpr T originY(T height) {
        return height - T(HALF_CELL_HEIGHT);
    }
    // A truck's picture sits on its dock cell, which is a cell further in:
    // a truck facing 0 moves its origin half a cell right and up; a truck
    // facing 1 keeps the plain origin and is drawn this many rows further
    // down the board instead.
    template <typename T> static constexpr T truckOriginX(int direction, T width) {
        return direction == 0 ? originX(direction, width) + T(HALF_CELL_WIDTH)
                              : originX(direction, width);
    }
    template <typename T> static constexpr T truckOriginY(int direction, T height) {
        return direction == 0 ? originY(height) - T(HALF_CELL_HEIGHT) : originY(height);
    }
    static constexpr float TRUCK_1_DRAWN_ROWS_DOWN = 1.0f;

    // Where the origins go: an object's picture is drawn with its origin on
    // the screen point of its grid position, except that a crate rides
    // CRATE_LIFT above it and a truck is drawn on the row truckDrawnRow
    // gives.
    template <typename T> static constexpr T crateScreenY(T column, T row) {
        return screenY(column, row) - T(CRATE_LIFT);
    }
    template <typename T> static constexpr T truckDrawnRow(int direction, T row) {
        return direction == 1 ? row + T(TRUCK_1_DRAWN_ROWS_DOWN) : row;
    }
};

#endif
