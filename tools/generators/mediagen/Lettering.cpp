// SPDX-License-Identifier: MIT
#include "Lettering.h"

#include <cairo-ft.h>
#include <cctype>
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdexcept>

namespace {

// DejaVu Sans Bold: capital height 1493 of 2048 units.
const double CAP_PER_EM = 1493.0 / 2048.0;

} // namespace

// Takes three handles in order: the library, the face that belongs to it, and the cairo face
// wrapped around that one. When a constructor throws, its destructor doesn't run, so a font that
// fails to load has to give the library back right here.
Lettering::Lettering(const std::string& fontPath) : library(nullptr), ftFace(nullptr) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) {
        throw std::runtime_error("cannot start FreeType");
    }
    library = lib;
    FT_Face f;
    if (FT_New_Face(lib, fontPath.c_str(), 0, &f) != 0) {
        FT_Done_FreeType(lib);
        throw std::runtime_error("cannot load font " + fontPath);
    }
    ftFace = f;
    fontFace = cairo_ft_font_face_create_for_ft_face(f, FT_LOAD_NO_HINTING);
}

// Releases in reverse order of creation, because the cairo face refers to the FreeType face and
// that one belongs to the library.
Lettering::~Lettering() {
    cairo_font_face_destroy(fontFace);
    FT_Done_Face(static_cast<FT_Face>(ftFace));
    FT_Done_FreeType(static_cast<FT_Library>(library));
}

// The height must hold the capital, a rim above and below it, and some rows under the baseline:
// size 2 uses 2 + 17 + 2 = 21 of its 24 rows. A size other than 0 or 1 gets the large style.
LetterStyle Lettering::gameStyle(int size) {
    const Rgb fill = Rgb::hex(0xfff4d6);
    const Rgb rim = Rgb::hex(0x1c1a24);
    switch (size) {
    case 0:
        return {10, 7, 1.0, 0.86, 7, 1, 0, 4, fill, rim};
    case 1:
        return {15, 10, 1.0, 0.76, 9, 2, 0, 5, fill, rim};
    default:
        return {24, 17, 1.6, 0.80, 15, 3, 0, 8, fill, rim};
    }
}

void Lettering::setFont(cairo_t* cr, const LetterStyle& style, double squeeze) const {
    cairo_set_font_face(cr, fontFace);
    // The font matrix is given in ems, the style in capitals: a capital height of 7 needs an em of
    // about 9.6 pixels.
    double em = style.capHeight / CAP_PER_EM;
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, em * style.condense * squeeze, em);
    cairo_set_font_matrix(cr, &m);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // With metrics hinting on, extents could be rounded to whole pixels, and measure() needs the
    // fractions.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

Lettering::Shape Lettering::measure(char c, const LetterStyle& style) const {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    setFont(cr, style, 1.0);
    char text[2] = {c, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    double squeeze = 1.0;
    // Ink 18 wide with a limit of 15 gives a squeeze of about 0.83. The second measurement is
    // needed because the left bearing shrinks along with the width.
    if (e.width > style.maxInk) {
        squeeze = style.maxInk / e.width;
        setFont(cr, style, squeeze);
        cairo_text_extents(cr, text, &e);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return {e.x_bearing, e.width, squeeze};
}

int Lettering::advance(char c, const LetterStyle& style) const {
    if (c == ' ') {
        return style.blank;
    }
    Shape s = measure(static_cast<char>(std::toupper(static_cast<unsigned char>(c))), style);
    int rim = static_cast<int>(std::ceil(style.outline));
    // Ink 12.3 wide in the large style advances by 13 + 2 * 2 + 0 = 17, and glyph() then makes a
    // picture of 17 + 3 = 20 columns.
    return static_cast<int>(std::ceil(s.inkWidth)) + 2 * rim + style.gap;
}

std::unique_ptr<Canvas> Lettering::glyph(char c, const LetterStyle& style) const {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto canvas = std::make_unique<Canvas>(advance(c, style) + style.overlap, style.height);
    canvas->setBackdrop(style.rim);
    if (c == ' ') {
        return canvas;
    }
    Shape s = measure(c, style);
    cairo_t* cr = canvas->cr();
    setFont(cr, style, s.squeeze);
    int rim = static_cast<int>(std::ceil(style.outline));
    double baseline = rim + style.capHeight;
    char text[2] = {c, 0};
    // Taking off the bearing puts the ink's left edge right after the rim columns.
    cairo_move_to(cr, rim - s.inkLeft, baseline);
    cairo_text_path(cr, text);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A stroke lies half inside the outline, so twice the width leaves the full rim outside. The
    // fill comes second to cover the inner half.
    cairo_set_line_width(cr, style.outline * 2);
    style.rim.use(cr);
    cairo_stroke_preserve(cr);
    style.fill.use(cr);
    cairo_fill(cr);
    return canvas;
}

int Lettering::lineWidth(const std::string& text, const LetterStyle& style) const {
    int width = 0;
    for (char c : text) {
        width += advance(c, style);
    }
    return width;
}

void Lettering::drawLine(cairo_t* cr, const std::string& text, double x, double y,
                         const LetterStyle& style) const {
    double pen = x;
    for (char c : text) {
        auto g = glyph(c, style);
        // Whole-pixel positions keep cairo from blurring the glyph between pixels.
        cairo_set_source_surface(cr, g->surface(), std::floor(pen), std::floor(y));
        cairo_paint(cr);
        pen += advance(c, style);
    }
}

void Lettering::drawCentred(cairo_t* cr, const std::string& text, double cx, double y,
                            const LetterStyle& style) const {
    drawLine(cr, text, std::floor(cx - lineWidth(text, style) / 2.0), y, style);
}
