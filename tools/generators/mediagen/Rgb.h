// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_RGB_H
#define MEDIAGEN_RGB_H

#include <cairo.h>

// A colour with channels from 0 to 1, the unit cairo works in.
struct Rgb {
    double r = 0, g = 0, b = 0;

    static Rgb hex(unsigned v) {
        return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
    }
    // t = 0 keeps this colour, t = 1 gives other.
    Rgb mix(const Rgb& other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
    }
    Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0}, t); }
    void use(cairo_t* cr, double alpha = 1.0) const { cairo_set_source_rgba(cr, r, g, b, alpha); }
};

#endif
