// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_PALETTE_H
#define MEDIAGEN_PALETTE_H

#include "Rgb.h"

#include <cairo.h>
#include <cmath>

// What every picture of the set shares, so board, HUD and screens stay one
// style: the outline ink, the lamp yellow of lit parts, and the rounded plate
// shape of buttons, banners and panels.
inline const Rgb INK = Rgb::hex(0x14161b);
inline const Rgb LAMP = Rgb::hex(0xffd23a);

// Adds a rectangle with corners of radius r to the current path.
inline void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

#endif
