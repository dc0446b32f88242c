// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_BOARDSKETCH_H
#define MEDIAGEN_BOARDSKETCH_H

#include <cairo.h>
#include <string>
#include <vector>

// A small arrangement of board pieces for the illustrations (title, splash,
// tutorial pages, icons), drawn from the same vector art as the board's own
// pictures and in the game's depth order, so they look like a real board.
class BoardSketch {
public:
    virtual ~BoardSketch() = default;

    // Positions are grid cells. A crate may sit between cells.
    void conveyor(double x, double y, const std::string& suffix);
    void crate(double x, double y, int colour);
    // A gate adds its back layer, the belt under it and its front layer.
    void gate(double x, double y, int direction, int colour);
    // A truck docked at (x, y) (its home cell).
    void truck(double x, double y, int direction);

    // Draws everything with grid (0, 0) at screen point (ox, oy), the rest
    // through the game's projection. Does nothing when empty.
    void draw(cairo_t* cr, double ox, double oy) const;

private:
    enum Kind { BELT, CRATE, GATE_BACK, GATE_FRONT, TRUCK };
    struct Piece {
        Kind kind;
        double x, y;
        std::string suffix;
        int a; // colour or direction
        int b; // colour of a gate
        double bias;
        int order; // insertion order, to keep equal depths stable
    };
    void add(Piece p);

    std::vector<Piece> pieces;
};

#endif
