// SPDX-License-Identifier: MIT
#include "ScreenArt.h"

#include "BoardArt.h"
#include "BoardSketch.h"
#include "HudArt.h"
#include "Palette.h"
#include "game/BoardGeometry.h"
#include "highscore/KeyboardLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

const Rgb PLATE = Rgb::hex(0x262a31);

LetterStyle scaled(LetterStyle s, double cap, double outline) {
    s.capHeight = cap;
    s.outline = outline;
    s.height = static_cast<int>(std::ceil(cap + 2 * outline + cap * 0.3));
    s.maxInk = static_cast<int>(cap * 1.0);
    return s;
}

// A band of colour across the screen, height pixels from y down, with dark
// teeth slanting along it every ten pixels: where a wall meets the floor.
void skirting(cairo_t* cr, double y, double height, const Rgb& colour) {
    cairo_rectangle(cr, 0, y, ScreenArt::W, height);
    colour.use(cr);
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        cairo_move_to(cr, i * 10, y);
        cairo_line_to(cr, i * 10 + 5, y);
        cairo_line_to(cr, i * 10 + 5 - height, y + height);
        cairo_line_to(cr, i * 10 - height, y + height);
        cairo_close_path(cr);
    }
    INK.use(cr);
    cairo_fill(cr);
}

} // namespace

void ScreenArt::plate(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 4);
    PLATE.use(cr, alpha);
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 4, y + h - 1.5);
    cairo_line_to(cr, x + w - 4, y + h - 1.5);
    Rgb::hex(0x5d6673).use(cr);
    cairo_stroke(cr);
}

ScreenArt::ScreenArt(const Lettering& lettering) : letters(lettering) {}

void ScreenArt::paintFloor(cairo_t* cr) const {
    // The factory floor: the board's own grid of cells, faintly
    // chequered, so belts and floor share one pattern.
    const Rgb a = BoardArt::floorColour();
    const Rgb b = a.darker(0.06);
    a.use(cr);
    cairo_paint(cr);
    for (int gx = -2; gx < 30; ++gx) {
        for (int gy = -12; gy < 24; ++gy) {
            const double sx = BoardGeometry::screenX<double>(gx, gy);
            const double sy = BoardGeometry::screenY<double>(gx, gy);
            if (sx < -30 || sx > W + 30 || sy < -20 || sy > H + 20) {
                continue;
            }
            if (((gx + gy) & 1) == 0) {
                continue;
            }
            cairo_move_to(cr, sx, sy - BoardGeometry::HALF_CELL_HEIGHT);
            cairo_line_to(cr, sx + BoardGeometry::HALF_CELL_WIDTH, sy);
            cairo_line_to(cr, sx, sy + BoardGeometry::HALF_CELL_HEIGHT);
            cairo_line_to(cr, sx - BoardGeometry::HALF_CELL_WIDTH, sy);
            cairo_close_path(cr);
        }
    }
    b.use(cr);
    cairo_fill(cr);
}

void ScreenArt::text(cairo_t* cr, const std::string& line, double x, double y,
                     const LetterStyle& style) const {
    // Glyph pictures reach past the last advance by the style's overlap.
    double x0 = std::floor(x), y0 = std::floor(y);
    double x1 = x0 + letters.lineWidth(line, style) + style.overlap, y1 = y0 + style.height;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    if (std::min(x0, x1) < TEXT_MARGIN || std::max(x0, x1) > W - TEXT_MARGIN ||
        std::min(y0, y1) < TEXT_MARGIN || std::max(y0, y1) > H - TEXT_MARGIN) {
        std::ostringstream what;
        what << "text \"" << line << "\" at (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1
             << ") runs off the screen";
        throw std::logic_error(what.str());
    }
    letters.drawLine(cr, line, x, y, style);
}

void ScreenArt::textCentred(cairo_t* cr, const std::string& line, double cx, double y,
                            const LetterStyle& style) const {
    text(cr, line, std::floor(cx - letters.lineWidth(line, style) / 2.0), y, style);
}

int ScreenArt::paintWrapped(cairo_t* cr, const std::string& text, double cx, double y, double width,
                            const LetterStyle& style, int lineStep) const {
    std::istringstream words(text);
    std::string word, line;
    std::vector<std::string> lines;
    while (words >> word) {
        std::string tryLine = line.empty() ? word : line + " " + word;
        if (!line.empty() && letters.lineWidth(tryLine, style) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = tryLine;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        textCentred(cr, lines[i], cx, y + lineStep * static_cast<double>(i), style);
    }
    return static_cast<int>(lines.size());
}

LetterStyle ScreenArt::menuStyle() const {
    // As large as the longest entry allows inside its 87-pixel box.
    const char* entries[] = {"PLAY", "HOW TO PLAY", "HIGHSCORE", "QUIT"};
    for (double cap = 13; cap > 6; cap -= 0.5) {
        LetterStyle s = scaled(Lettering::gameStyle(1), cap, 1.0);
        s.condense = 0.72;
        s.gap = -1;
        s.maxInk = static_cast<int>(cap * 0.85);
        bool fits = true;
        for (const char* e : entries) {
            fits = fits && letters.lineWidth(e, s) <= MENU_W - 10;
        }
        if (fits) {
            return s;
        }
    }
    return Lettering::gameStyle(0);
}

std::unique_ptr<Canvas> ScreenArt::splash() const {
    auto c = std::make_unique<Canvas>(W, H);
    cairo_t* cr = c->cr();
    // A factory hall at dusk: the back wall with lit windows and the name
    // sign up top, a calm band across the middle for the maker's lines, the
    // floor with a running line below, a dark strip for the bottom line.
    Rgb::hex(0x1d2129).use(cr);
    cairo_paint(cr);
    // Back wall: corrugated panels.
    cairo_rectangle(cr, 0, 0, W, 86);
    Rgb::hex(0x2a303a).use(cr);
    cairo_fill(cr);
    for (int x = 0; x < W; x += 4) {
        cairo_rectangle(cr, x, 0, 1, 86);
    }
    Rgb::hex(0x252a33).use(cr);
    cairo_fill(cr);
    // Tall windows with warm light and mullions.
    for (int i = 0; i < 6; ++i) {
        double x = 12 + i * 52, y = 6;
        cairo_rectangle(cr, x, y, 36, 22);
        INK.use(cr);
        cairo_fill(cr);
        for (int pane = 0; pane < 6; ++pane) {
            double px = x + 2 + (pane % 3) * 11, py = y + 2 + (pane / 3) * 10;
            cairo_rectangle(cr, px, py, 10, 8);
            (pane / 3 == 0 ? Rgb::hex(0xe9b85a) : Rgb::hex(0xc98f3c)).use(cr);
            cairo_fill(cr);
        }
    }
    // Roof truss along the top edge.
    cairo_rectangle(cr, 0, 0, W, 4);
    Rgb::hex(0x3b4350).use(cr);
    cairo_fill(cr);
    for (int x = -20; x < W + 20; x += 20) {
        cairo_move_to(cr, x, 4);
        cairo_line_to(cr, x + 10, 0);
        cairo_line_to(cr, x + 20, 4);
    }
    Rgb::hex(0x4c5565).use(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The name on a lit sign hung on the wall.
    LetterStyle big = scaled(Lettering::gameStyle(2), 24, 2.0);
    big.condense = 0.9;
    big.maxInk = 28;
    big.fill = Rgb::hex(0xffd75a);
    int signW = letters.lineWidth("CARGOTTE", big) + 24;
    double signX = std::floor((W - signW) / 2.0), signY = 34;
    cairo_rectangle(cr, signX + 20, 28, 2, 8);
    cairo_rectangle(cr, signX + signW - 22, 28, 2, 8);
    INK.use(cr);
    cairo_fill(cr);
    roundedRect(cr, signX + 0.5, signY + 0.5, signW - 1, big.height + 10, 4);
    Rgb::hex(0x15181e).use(cr);
    cairo_fill_preserve(cr);
    LAMP.use(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    LetterStyle shadow = big;
    shadow.fill = INK;
    textCentred(cr, "CARGOTTE", W / 2.0 + 1, signY + 7, shadow);
    textCentred(cr, "CARGOTTE", W / 2.0, signY + 5, big);
    // Skirting where the wall meets the floor.
    skirting(cr, 82, 4, LAMP.darker(0.3));
    // The calm band behind "Quillrock" (58, 100) and "presents" (124, 130).
    cairo_rectangle(cr, 0, 88, W, 60);
    Rgb::hex(0x232831).use(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 87, W, 1);
    cairo_rectangle(cr, 0, 148, W, 1);
    Rgb::hex(0x3a414d).use(cr);
    cairo_fill(cr);
    // An emblem at the band's right end, clear of both lines: a crate on its
    // belt, twice the board's size.
    cairo_save(cr);
    cairo_translate(cr, 258, 128);
    cairo_scale(cr, 2, 2);
    BoardArt::drawConveyor(cr, 0, 0, "02");
    BoardArt::drawCrate(cr, 0, -BoardArt::BELT_TOP, 2);
    cairo_restore(cr);
    // The floor and a busy line on it.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 149, W, 69);
    cairo_clip(cr);
    paintFloor(cr);
    // A line that zig-zags across the floor in runs of two moves, so that
    // it stays level on the screen, with a switch on the way, from a truck
    // to a gate: both whole on the screen and inside the floor band.
    BoardSketch sketch;
    sketch.truck(0, 0, 0);
    // Each letter moves a crate one cell along x or y; the first leaves the
    // truck's dock, the last enters the gate.
    const std::string moves = "xyyxxyyxxyyx";
    int gx = 0, gy = 0, crates = 0;
    for (size_t m = 0; m + 1 < moves.size(); ++m) {
        if (moves[m] == 'x') {
            ++gx;
        } else {
            ++gy;
        }
        char in = moves[m], out = moves[m + 1];
        if (in == out) {
            sketch.conveyor(gx, gy, in == 'x' ? "02" : "13");
            // Crates on three of the straights; the one before the switch
            // stays free so the switch shows.
            const int colours[] = {2, -1, 0, 3, 4};
            int colour = colours[crates++ % 5];
            if (colour >= 0) {
                double along = 0.2;
                sketch.crate(gx + (in == 'x' ? along : 0), gy + (in == 'y' ? along : 0), colour);
            }
        } else if (in == 'x') {
            sketch.conveyor(gx, gy, m == 4 ? "1 turn high" : "1 turn");
        } else {
            sketch.conveyor(gx, gy, "3 turn");
        }
    }
    sketch.gate(gx + 1, gy, 0, 4);
    sketch.draw(cr, 42, 196);
    cairo_restore(cr);
    // Bottom strip for the competition line and the version (y 224).
    cairo_rectangle(cr, 0, 218, W, H - 218);
    Rgb::hex(0x15181e).use(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 218, W, 1);
    Rgb::hex(0x3a414d).use(cr);
    cairo_fill(cr);
    return c;
}

std::unique_ptr<Canvas> ScreenArt::title() const {
    // The name band's lower edge: the name's lettering ends above it, the
    // first entry's box starts below it.
    const double BAND = 70;
    auto c = std::make_unique<Canvas>(W, H);
    cairo_t* cr = c->cr();
    paintFloor(cr);
    // The illustration: a truck putting crates onto a belt that a switch
    // splits between two gates.
    BoardSketch sketch;
    sketch.truck(2, 0, 0);
    sketch.conveyor(3, 0, "02");
    sketch.conveyor(4, 0, "02");
    sketch.conveyor(5, 0, "3 turn high");
    sketch.conveyor(5, 1, "13");
    sketch.conveyor(5, 2, "13");
    sketch.gate(6, 0, 0, 1);
    sketch.conveyor(6, 2, "02");
    sketch.gate(7, 2, 0, 4);
    sketch.crate(3.4, 0, 1);
    sketch.crate(5, 1.5, 4);
    sketch.conveyor(1, 4, "02");
    sketch.conveyor(2, 4, "02");
    sketch.conveyor(3, 4, "02");
    sketch.gate(4, 4, 0, 0);
    sketch.crate(2.2, 4, 0);
    sketch.truck(0, 4, 0);
    // Placed so that the gates' signs stand clear below the name band and
    // the left truck clear of the entries' column.
    cairo_save(cr);
    cairo_rectangle(cr, 110, BAND, W - 110, H - BAND);
    cairo_clip(cr);
    sketch.draw(cr, 112, 183);
    cairo_restore(cr);
    // Name plate across the top.
    cairo_rectangle(cr, 0, 0, W, BAND);
    Rgb::hex(0x1d2129).use(cr);
    cairo_fill(cr);
    skirting(cr, BAND, 2, LAMP);
    LetterStyle big = scaled(Lettering::gameStyle(2), 36, 2.5);
    big.condense = 0.9;
    big.maxInk = 40;
    big.fill = Rgb::hex(0xffd75a);
    // A drop shadow first, then the name.
    LetterStyle shadow = big;
    shadow.fill = INK;
    int nameY = 40 - big.height / 2;
    textCentred(cr, "CARGOTTE", W / 2.0 + 2, nameY + 3, shadow);
    textCentred(cr, "CARGOTTE", W / 2.0, nameY, big);
    // The entries, each centred in its box.
    const char* entries[] = {"PLAY", "HOW TO PLAY", "HIGHSCORE", "QUIT"};
    LetterStyle s = menuStyle();
    for (int i = 0; i < MenuLayout::ENTRIES; ++i) {
        double y = MenuLayout::entryTop(i);
        plate(cr, MENU_X + 2, y + 3, MENU_W - 4, MENU_H - 6, 0.92);
        textCentred(cr, entries[i], MENU_X + MENU_W / 2.0, y + (MENU_H - s.height) / 2.0, s);
    }
    return c;
}

std::unique_ptr<Canvas> ScreenArt::general() const {
    auto c = std::make_unique<Canvas>(W, H);
    cairo_t* cr = c->cr();
    paintFloor(cr);
    // The panel runs off the top and the bottom of the screen: the table's
    // title and the credits' scrolling rows never meet a frame edge, and
    // nothing sits a pixel or two from the screen's edge. Its sides keep
    // clear of the text rows (x 30 to 290).
    const double left = 19, right = W - 19;
    cairo_rectangle(cr, left, -4, right - left, H + 8);
    Rgb::hex(0x1f232a).use(cr);
    cairo_fill(cr);
    for (double x : {left, right}) {
        cairo_rectangle(cr, x - 1, 0, 2, H);
        INK.use(cr);
        cairo_fill(cr);
    }
    for (double x : {left + 3.5, right - 3.5}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, H);
        Rgb::hex(0x3a414d).use(cr);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    // Hazard stripes down both sides, outside the panel.
    for (int side = 0; side < 2; ++side) {
        double x0 = side == 0 ? 4 : W - 16;
        cairo_save(cr);
        cairo_rectangle(cr, x0, 0, 12, H);
        cairo_clip(cr);
        for (int i = -2; i < 30; ++i) {
            cairo_move_to(cr, x0, i * 10);
            cairo_line_to(cr, x0 + 12, i * 10 - 8);
            cairo_line_to(cr, x0 + 12, i * 10 - 3);
            cairo_line_to(cr, x0, i * 10 + 5);
            cairo_close_path(cr);
        }
        LAMP.darker(0.35).use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return c;
}

std::unique_ptr<Canvas> ScreenArt::level() const {
    auto c = std::make_unique<Canvas>(W, H);
    cairo_t* cr = c->cr();
    paintFloor(cr);
    // Score plate behind the score line.
    plate(cr, HudLayout::SCORE_LEFT - 3, H - HudLayout::SCORE_ABOVE_BOTTOM - 4, 132, 26);
    // Plate under the five lives; the game draws the hearts on it.
    plate(cr, HudLayout::lifeX(W, 0) - 14, H - 26, 100, 25);
    return c;
}

std::unique_ptr<Canvas> ScreenArt::keyboard() const {
    auto c = std::make_unique<Canvas>(W, H);
    c->setBackdrop(PLATE);
    cairo_t* cr = c->cr();
    // The panel fills the lower part; above it stays transparent.
    // Its top edge runs in the gap between the table's second and third
    // rows (y 55 and 75, 16 pixels high), so it covers the third row whole
    // instead of slicing through it.
    roundedRect(cr, 2, 72, W - 4, H - 70, 8);
    Rgb::hex(0x2b3039).use(cr);
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_rectangle(cr, 8, 74, W - 16, 1);
    Rgb::hex(0x5d6673).use(cr);
    cairo_fill(cr);
    // Text box: room for 15 medium glyphs from the text's corner.
    roundedRect(cr, KeyboardLayout::TEXT_X - 5.5, KeyboardLayout::TEXT_Y - 3.5, 180, 24, 3);
    Rgb::hex(0x14171c).use(cr);
    cairo_fill_preserve(cr);
    Rgb::hex(0x5d6673).use(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    LetterStyle hint = Lettering::gameStyle(0);
    text(cr, "NAME", 204, 91, hint);
    LetterStyle label = Lettering::gameStyle(1);
    LetterStyle small = Lettering::gameStyle(0);
    for (const KeyPlace& place : KeyboardLayout::KEYS) {
        const struct {
            std::string label;
            int x, y, w;
        } k = {place.type == KEY_BACKSPACE ? "DEL"
               : place.type == KEY_RETURN  ? "OK"
               : place.type == KEY_SPACE   ? "SPACE"
                                           : std::string(1, place.character),
               place.x, place.y, place.width()};
        // A key cap: dark rim, lit face, shaded lip at the bottom.
        roundedRect(cr, k.x + 0.5, k.y + 0.5, k.w - 1, KeyPlace::HEIGHT - 1, 3);
        INK.use(cr);
        cairo_fill(cr);
        roundedRect(cr, k.x + 1.5, k.y + 1.5, k.w - 3, 24, 2.5);
        Rgb::hex(0x5b6470).use(cr);
        cairo_fill(cr);
        roundedRect(cr, k.x + 2.5, k.y + 2.5, k.w - 5, 20, 2);
        Rgb::hex(0x707a87).use(cr);
        cairo_fill(cr);
        const std::string& text = k.label;
        if (text.size() == 1) {
            textCentred(cr, text, k.x + k.w / 2.0, k.y + 5, label);
        } else {
            textCentred(cr, text, k.x + k.w / 2.0, k.y + 8, small);
        }
    }
    return c;
}

std::unique_ptr<Canvas> ScreenArt::menuSelected() const {
    auto c = std::make_unique<Canvas>(MENU_W, MENU_H);
    cairo_t* cr = c->cr();
    roundedRect(cr, 1, 2, MENU_W - 2, MENU_H - 4, 6);
    cairo_set_source_rgba(cr, 1.0, 0.82, 0.23, 0.22);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1.0, 0.82, 0.23, 0.95);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    roundedRect(cr, 3.5, 4.5, MENU_W - 7, MENU_H - 9, 4);
    cairo_set_source_rgba(cr, 1.0, 0.95, 0.7, 0.5);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    return c;
}

std::unique_ptr<Canvas> ScreenArt::keyHighlight(int width, int height) const {
    auto c = std::make_unique<Canvas>(width, height);
    cairo_t* cr = c->cr();
    roundedRect(cr, 1, 1, width - 2, height - 2, 3);
    cairo_set_source_rgba(cr, 1.0, 0.82, 0.23, 0.30);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.3, 1.0);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    return c;
}
