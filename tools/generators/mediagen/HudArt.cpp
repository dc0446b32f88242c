// SPDX-License-Identifier: MIT
#include "HudArt.h"

#include "BoardArt.h"
#include "Palette.h"

#include <cmath>

// Paints the small overlay pictures, one per call, on a fresh Canvas that the caller then owns.
// Layers go down from back to front in fixed pixel coordinates, and the "preserve" calls keep a
// path alive so that one outline serves for both fill and rim. Nothing is flattened or saved here;
// star and life just set the backdrop that a later flatten blends with. The two heart pictures
// share heartPath and their sizes depend on each other.
HudArt::HudArt(const Lettering& lettering) : letters(lettering) {}

std::unique_ptr<Canvas> HudArt::button(const std::string& which, bool active) const {
    auto c = std::make_unique<Canvas>(BUTTON, BUTTON);
    cairo_t* cr = c->cr();
    const double m = BUTTON / 2.0;
    // Soft shadow, body, bevel.
    cairo_arc(cr, m + 0.5, m + 1.5, m - 1.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    cairo_arc(cr, m, m, m - 2, 0, 2 * M_PI);
    (active ? Rgb::hex(0xf0a020) : Rgb::hex(0x3b4250)).use(cr);
    // The circle is kept after filling, so the ink rim follows the same path.
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Cairo's angles run clockwise on screen from the right-hand side: this arc goes from the left
    // over the top to the upper right as the highlight, and the next one from the right under the
    // bottom to the lower left as the shade.
    cairo_arc(cr, m, m, m - 3.6, M_PI * 1.0, M_PI * 1.75);
    (active ? Rgb::hex(0xffe7a0) : Rgb::hex(0x7d8796)).use(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, m, m, m - 3.6, 0, M_PI * 0.75);
    (active ? Rgb::hex(0xb86d0c) : Rgb::hex(0x262b33)).use(cr);
    cairo_stroke(cr);
    const Rgb icon = active ? Rgb::hex(0x2a1a05) : Rgb::hex(0xf2efe6);
    if (which == "pause") {
        cairo_rectangle(cr, m - 5, m - 6, 3.5, 12);
        cairo_rectangle(cr, m + 1.5, m - 6, 3.5, 12);
        icon.use(cr);
        cairo_fill(cr);
    } else {
        // Any name other than "pause" ends up here and gets the cross.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 3.0);
        cairo_move_to(cr, m - 5, m - 5);
        cairo_line_to(cr, m + 5, m + 5);
        cairo_move_to(cr, m + 5, m - 5);
        cairo_line_to(cr, m - 5, m + 5);
        icon.use(cr);
        cairo_stroke(cr);
    }
    if (active) {
        // With radius m - 1 and width 1.5 the glow reaches m - 0.25, just inside the canvas edge.
        cairo_arc(cr, m, m, m - 1, 0, 2 * M_PI);
        LAMP.use(cr, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    return c;
}

std::unique_ptr<Canvas> HudArt::banner(const std::string& text, unsigned accent) const {
    auto c = std::make_unique<Canvas>(BANNER_W, BANNER_H);
    cairo_t* cr = c->cr();
    Rgb a = Rgb::hex(accent);
    roundedRect(cr, 2, 3, BANNER_W - 4, BANNER_H - 5, 8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    // The body sits half a pixel left of and 1.5 pixels above the shadow, which therefore shows at
    // the lower right.
    roundedRect(cr, 1.5, 1.5, BANNER_W - 4, BANNER_H - 5, 8);
    cairo_set_source_rgba(cr, 0.09, 0.10, 0.13, 0.86);
    cairo_fill_preserve(cr);
    a.use(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    roundedRect(cr, 4.5, 4.5, BANNER_W - 10, BANNER_H - 11, 6);
    a.use(cr, 0.45);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Hazard stripes at both ends, the factory's warning sign; narrow, so
    // that the longest word ("GAME OVER") keeps clear space on both sides.
    const double stripeW = 9;
    for (int side = 0; side < 2; ++side) {
        // The right strip starts at 200 - 9 - 9 = 182 and ends at 191, leaving the same 9 pixel
        // margin as the left one.
        double x0 = side == 0 ? 9 : BANNER_W - 9 - stripeW;
        cairo_save(cr);
        cairo_rectangle(cr, x0, 10, stripeW, BANNER_H - 21);
        // Clips intersect, so without the save and restore around it the second strip would be
        // clipped by the first and vanish.
        cairo_clip(cr);
        // Each stripe is 2.5 wide, repeats every 5 and moves 29 right over the strip's 29 pixel
        // height, a 45 degree slant. Counting starts at -6 because that stripe's foot lands at x0
        // - 1 to x0 + 1.5 and fills the lower left corner.
        for (int i = -6; i < 4; ++i) {
            cairo_move_to(cr, x0 + i * 5, 10);
            cairo_line_to(cr, x0 + i * 5 + 2.5, 10);
            cairo_line_to(cr, x0 + i * 5 + 2.5 + 29, BANNER_H - 11);
            cairo_line_to(cr, x0 + i * 5 + 29, BANNER_H - 11);
            cairo_close_path(cr);
        }
        a.use(cr, 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    LetterStyle style = Lettering::gameStyle(2);
    // The body spans y from 1.5 to 46.5, so its middle is 24, one pixel above the canvas middle;
    // the - 1 follows it.
    letters.drawCentred(cr, text, BANNER_W / 2.0, (BANNER_H - style.height) / 2.0 - 1, style);
    return c;
}

std::unique_ptr<Canvas> HudArt::click(int frame) const {
    auto c = std::make_unique<Canvas>(CLICK, CLICK);
    cairo_t* cr = c->cr();
    // Frames count from 1, so t runs from 0 at frame 1 to 1 at frame 10: the radius grows from 4
    // to 18 while alpha falls from 1 to 0.1. The last ring with its dark stroke reaches 19, inside
    // the 20 pixel half width.
    double t = (frame - 1) / 9.0;
    double r = 4 + 14 * t;
    double alpha = 1.0 - 0.9 * t;
    cairo_arc(cr, CLICK / 2.0, CLICK / 2.0, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35 * alpha);
    cairo_set_line_width(cr, 4.0 - 2 * t);
    // The dark stroke is wider than the bright one laid over it, which leaves a dark edge on both
    // sides of the ring.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1.0, 0.9, 0.45, alpha);
    cairo_set_line_width(cr, 2.4 - 1.2 * t);
    cairo_stroke(cr);
    // The centre dot shrinks through radii 2.5, 1.5 and 0.5; from frame 4 on the radius would be
    // negative.
    if (frame <= 3) {
        cairo_arc(cr, CLICK / 2.0, CLICK / 2.0, 3.5 - frame, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 0.85, alpha);
        cairo_fill(cr);
    }
    return c;
}

std::unique_ptr<Canvas> HudArt::star() const {
    auto c = std::make_unique<Canvas>(11, 11);
    c->setBackdrop(Rgb::hex(0x6b5010));
    cairo_t* cr = c->cr();
    // Ten points 36 degrees apart alternate between the outer and inner radius, starting straight
    // up at (5.5, 0.5).
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = (i % 2 == 0) ? 5.4 : 2.4;
        double x = 5.5 + r * std::cos(a), y = 5.9 + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    Rgb::hex(0x5a3a00).use(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking before filling lets the fill cover the inner half of the line, so 0.8 pixels of rim
    // remain outside the shape.
    cairo_stroke_preserve(cr);
    Rgb::hex(0xffe14a).use(cr);
    cairo_fill(cr);
    // Whole-pixel edges keep this shine crisp in the middle column.
    cairo_rectangle(cr, 5, 3, 1, 3);
    Rgb::hex(0xfffbe0).use(cr);
    cairo_fill(cr);
    return c;
}

// Appends the outline to the current path without painting it, from the bottom tip up the left
// lobe, through the notch and down the right. Offsets are in sixteenths of size: at 16 the heart
// is 15 wide, with its notch 4 above cy and its tip 6.5 below.
void HudArt::heartPath(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 16.0;
    cairo_move_to(cr, cx, cy + 6.5 * s);
    cairo_curve_to(cr, cx - 2 * s, cy + 4.5 * s, cx - 7.5 * s, cy + 1 * s, cx - 7.5 * s,
                   cy - 2.5 * s);
    cairo_curve_to(cr, cx - 7.5 * s, cy - 6 * s, cx - 3 * s, cy - 7.5 * s, cx, cy - 4 * s);
    cairo_curve_to(cr, cx + 3 * s, cy - 7.5 * s, cx + 7.5 * s, cy - 6 * s, cx + 7.5 * s,
                   cy - 2.5 * s);
    cairo_curve_to(cr, cx + 7.5 * s, cy + 1 * s, cx + 2 * s, cy + 4.5 * s, cx, cy + 6.5 * s);
    cairo_close_path(cr);
}

// A life still to lose is a whole, lit heart in its place; a lost one is the
// same heart gone dark and cracked, which flies to the place and covers the
// lit heart there. Light against dark, so the row reads in grey too.
std::unique_ptr<Canvas> HudArt::life() const {
    auto c = std::make_unique<Canvas>(40, 20);
    c->setBackdrop(Rgb::hex(0x24272e));
    cairo_t* cr = c->cr();
    // One size larger than the lit heart, with a wider rim, so that nothing
    // of the lit heart shows round it.
    heartPath(cr, 20, 10.5, 16);
    INK.use(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke_preserve(cr);
    Rgb::hex(0x353a43).use(cr);
    cairo_fill(cr);
    heartPath(cr, 20, 10.5, 16);
    // The clip keeps the inner hearts and the crack from spilling over the rim.
    cairo_clip(cr);
    // A cold rim on the lit side, then the crack right through.
    heartPath(cr, 20.6, 11.1, 14.5);
    Rgb::hex(0x4a505b).use(cr);
    cairo_fill(cr);
    // This smaller heart, shifted further down and right, covers most of the lighter one and
    // leaves a thin crescent at the upper left.
    heartPath(cr, 21, 11.5, 13);
    Rgb::hex(0x353a43).use(cr);
    cairo_fill(cr);
    // The crack starts above the notch (y 6.5) and ends below the tip (y 17), so it splits the
    // whole heart.
    cairo_move_to(cr, 20.5, 4.5);
    cairo_line_to(cr, 18.2, 8.5);
    cairo_line_to(cr, 21.8, 11.5);
    cairo_line_to(cr, 19.2, 17.5);
    INK.use(cr);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke_preserve(cr);
    Rgb::hex(0xaeb6c0).use(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_reset_clip(cr);
    return c;
}

// Draws the lit heart. Like the dark one it sits half a pixel below its canvas's middle (12.5 of
// 24, 10.5 of 20), so the two coincide when the canvases are centred on the same point. Size 15
// with half a pixel of rim reaches about 7.5 sideways, against 8.5 for the dark heart that must
// hide it.
std::unique_ptr<Canvas> HudArt::lifeShadow() const {
    auto c = std::make_unique<Canvas>(40, 24);
    cairo_t* cr = c->cr();
    heartPath(cr, 20, 12.5, 15);
    INK.use(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke_preserve(cr);
    Rgb::hex(0xf2444e).use(cr);
    cairo_fill(cr);
    heartPath(cr, 20, 12.5, 15);
    cairo_clip(cr);
    // Lit from the upper left: a bright lobe and a shine.
    heartPath(cr, 19.2, 11.5, 12.5);
    Rgb::hex(0xff6f76).use(cr);
    cairo_fill(cr);
    cairo_arc(cr, 16, 9, 2.4, 0, 2 * M_PI);
    Rgb::hex(0xffd6d6).use(cr);
    cairo_fill(cr);
    cairo_reset_clip(cr);
    return c;
}
