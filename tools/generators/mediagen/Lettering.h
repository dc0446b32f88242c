// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_LETTERING_H
#define MEDIAGEN_LETTERING_H

#include "Canvas.h"
#include "Rgb.h"

#include <cairo.h>
#include <memory>
#include <string>

// How one size of the game's lettering looks, in pixels.
struct LetterStyle {
    int height;       // image height of every glyph of this size
    double capHeight; // height of a capital letter's fill
    double outline;   // width of the dark rim around the fill
    double condense;  // horizontal scale of the font's outlines
    int maxInk;       // widest fill a glyph may have (wider ones are squeezed)
    int overlap;      // what the game takes off each glyph's width to advance
    int gap;          // extra columns between two rims
    int blank;        // advance of the blank
    Rgb fill;
    Rgb rim;
};

// The lettering of the whole game: DejaVu Sans Bold, loaded from its file by
// path so that every build draws the same shapes. Draws single glyphs (the
// font pictures) and whole lines (text painted into backgrounds) in the same
// style, so the two never differ.
class Lettering {
public:
    // Loads the font file; throws std::runtime_error when it can't.
    explicit Lettering(const std::string& fontPath);
    virtual ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // The three sizes of the bitmap fonts: 0 small, 1 medium, 2 large.
    static LetterStyle gameStyle(int size);

    // A glyph picture of one character (upper case or one of the table's
    // signs), ARGB, not yet flattened.
    std::unique_ptr<Canvas> glyph(char c, const LetterStyle& style) const;
    // How far the game's pen moves after this character (image width minus
    // the style's overlap).
    int advance(char c, const LetterStyle& style) const;
    // Width of a whole line as the game measures it.
    int lineWidth(const std::string& text, const LetterStyle& style) const;
    // Paints a line onto cr with its top-left corner at (x, y), glyph by
    // glyph exactly as the game lays glyph pictures side by side.
    void drawLine(cairo_t* cr, const std::string& text, double x, double y,
                  const LetterStyle& style) const;
    // The same, centred on x.
    void drawCentred(cairo_t* cr, const std::string& text, double cx, double y,
                     const LetterStyle& style) const;
    // The loaded face, for plain labels on the review sheets.
    cairo_font_face_t* face() const { return fontFace; }

private:
    struct Shape {
        double inkLeft, inkWidth, squeeze;
    };
    Shape measure(char c, const LetterStyle& style) const;
    void setFont(cairo_t* cr, const LetterStyle& style, double squeeze) const;

    void* library;
    void* ftFace;
    cairo_font_face_t* fontFace;
};

#endif
