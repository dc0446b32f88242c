// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_CANVAS_H
#define MEDIAGEN_CANVAS_H

#include "Rgb.h"

#include <cairo.h>
#include <string>

// One picture being drawn: an anti-aliased ARGB surface in pixels, with the
// cairo context that draws on it. Owns both; not copyable.
//
// Pictures leave in one of two forms. Colour-keyed ones are flattened to hard
// edges (each pixel fully opaque or pure magenta) because the game converts
// them to the 16-bit screen format and keys magenta out; kept edge pixels are
// blended against the colour the picture usually stands on, so that no pink
// fringe appears. Own-format ones keep their alpha channel.
class Canvas {
public:
    Canvas(int width, int height);
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return w; }
    int height() const { return h; }
    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return target; }

    // Where this picture's edges are blended when it is flattened.
    void setBackdrop(const Rgb& colour) { backdrop = colour; }
    const Rgb& getBackdrop() const { return backdrop; }

    // Flattens in place: alpha below one half becomes magenta, everything
    // else opaque (blended over the backdrop), and any opaque pixel that
    // would turn into the key on a 16-bit screen is moved off it.
    void flatten();
    // Writes the picture as PNG: RGB without alpha when keyed (call flatten
    // first), RGBA otherwise. Returns false when the file can't be written.
    bool save(const std::string& path, bool keyed) const;

private:
    int w, h;
    cairo_surface_t* target;
    cairo_t* context;
    Rgb backdrop;
};

#endif
