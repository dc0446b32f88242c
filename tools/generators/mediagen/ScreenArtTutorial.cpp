// SPDX-License-Identifier: MIT
#include "ScreenArt.h"

#include "BoardArt.h"
#include "BoardSketch.h"
#include "HudArt.h"
#include "Palette.h"
#include "game/BoardGeometry.h"

#include <cmath>
#include <string>
#include <vector>

// The four how-to-play pages and the marks drawn only on them.

namespace {

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& colour) {
    double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    double ux = dx / len, uy = dy / len;
    double bx = x1 - ux * 6, by = y1 - uy * 6;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, bx, by);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, bx - uy * 4, by + ux * 4);
        cairo_line_to(cr, bx + uy * 4, by - ux * 4);
        cairo_close_path(cr);
        (pass == 0 ? INK : colour).use(cr);
        cairo_set_line_width(cr, pass == 0 ? 4.0 : 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
}

void tick(cairo_t* cr, double cx, double cy) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx - 5, cy);
        cairo_line_to(cr, cx - 1.5, cy + 4);
        cairo_line_to(cr, cx + 5, cy - 5);
        (pass == 0 ? INK : Rgb::hex(0x4fe06a)).use(cr);
        cairo_set_line_width(cr, pass == 0 ? 5.0 : 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

void cross(cairo_t* cr, double cx, double cy) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx - 4.5, cy - 4.5);
        cairo_line_to(cr, cx + 4.5, cy + 4.5);
        cairo_move_to(cr, cx + 4.5, cy - 4.5);
        cairo_line_to(cr, cx - 4.5, cy + 4.5);
        (pass == 0 ? INK : Rgb::hex(0xff4a3d)).use(cr);
        cairo_set_line_width(cr, pass == 0 ? 5.0 : 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// A gate's sign on its own: the colour with its symbol.
void signBadge(cairo_t* cr, double cx, double cy, int colour) {
    cairo_rectangle(cr, std::floor(cx - 10) + 0.5, std::floor(cy - 8) + 0.5, 20, 16);
    BoardArt::cargoColour(colour).use(cr);
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    BoardArt::drawSymbol(cr, colour, std::floor(cx) + 0.5, std::floor(cy) + 0.5, 12, 0.95);
}

// A fingertip touching from the lower right, its tip at (x, y).
void finger(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.6);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 4, 4, M_PI, 2 * M_PI);
    cairo_line_to(cr, 4, 18);
    cairo_line_to(cr, -4, 18);
    cairo_close_path(cr);
    Rgb::hex(0xf2c9a0).use(cr);
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, -2, 1.5, 4, 3);
    Rgb::hex(0xfbe6d2).use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// An analogue stick with arrows round it, and an action button beside it,
// centred on (cx, cy).
void stickAndButton(cairo_t* cr, double cx, double cy) {
    double sx = cx - 14;
    cairo_arc(cr, sx, cy, 9, 0, 2 * M_PI);
    Rgb::hex(0x2b3039).use(cr);
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, sx, cy - 1, 5, 0, 2 * M_PI);
    Rgb::hex(0x8d96a3).use(cr);
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 2;
        double tx = sx + std::cos(a) * 13, ty = cy + std::sin(a) * 13;
        cairo_move_to(cr, tx + std::cos(a) * 3, ty + std::sin(a) * 3);
        cairo_line_to(cr, tx - std::sin(a) * 3, ty + std::cos(a) * 3);
        cairo_line_to(cr, tx + std::sin(a) * 3, ty - std::cos(a) * 3);
        cairo_close_path(cr);
        LAMP.use(cr);
        cairo_fill(cr);
    }
    double bx = cx + 20;
    cairo_arc(cr, bx, cy, 7, 0, 2 * M_PI);
    Rgb::hex(0xf0a020).use(cr);
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_stroke(cr);
    cairo_arc(cr, bx - 2, cy - 2, 2.5, 0, 2 * M_PI);
    Rgb::hex(0xffe7a0).use(cr);
    cairo_fill(cr);
}
// A picture on a how-to-play page, its top-left corner at (x, y).
void paintPicture(cairo_t* cr, const Canvas& pic, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, pic.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace

void ScreenArt::label(cairo_t* cr, const std::string& text, double cx, double y) const {
    textCentred(cr, text, cx, y, Lettering::gameStyle(0));
}

std::vector<std::string> ScreenArt::tutorialTrucks(cairo_t* cr) const {
    // A truck puts crates on a belt that carries them into the gate of
    // their colour; beside it, the rule as a table of matches.
    BoardSketch sketch;
    sketch.truck(0, 0, 0);
    for (int x = 1; x <= 5; ++x) {
        sketch.conveyor(x, 0, "02");
    }
    sketch.gate(6, 0, 0, 0);
    sketch.crate(1.7, 0, 0);
    sketch.crate(3.6, 0, 0);
    sketch.draw(cr, 44, 158);
    arrow(cr, 84, 106, 152, 72, LAMP);
    // Over the truck's roof: below it the label would cover the wheels.
    label(cr, "TRUCK", 44, 108);
    label(cr, "GATE", 176, 112);
    // The table's plate may reach past the band: leave the clip the page
    // set, and give the page a fresh state to restore.
    cairo_restore(cr);
    cairo_save(cr);
    plate(cr, 200, 34, 114, 140, 0.9);
    const int pairs[3][2] = {{0, 0}, {4, 4}, {1, 5}};
    for (int i = 0; i < 3; ++i) {
        double y = 72 + 42 * i;
        BoardArt::drawCrate(cr, 222, y, pairs[i][0]);
        arrow(cr, 240, y - 10, 258, y - 10, Rgb::hex(0xd8dde4));
        signBadge(cr, 276, y - 10, pairs[i][1]);
        if (pairs[i][0] == pairs[i][1]) {
            tick(cr, 302, y - 10);
        } else {
            cross(cr, 302, y - 10);
        }
    }
    return {"TRUCKS BRING CRATES.",
            "EVERY CRATE MUST REACH THE GATE OF ITS OWN COLOUR AND SYMBOL."};
}

std::vector<std::string> ScreenArt::tutorialSwitches(cairo_t* cr) const {
    // A switch sends the crate one way or the other; touch it, or pick it
    // with the stick's cursor and press the button.
    BoardSketch sketch;
    sketch.truck(1, 2, 0);
    sketch.conveyor(2, 2, "02");
    sketch.conveyor(3, 2, "02");
    sketch.conveyor(4, 2, "1 turn high");
    sketch.conveyor(4, 1, "13");
    sketch.gate(4, 0, 1, 1);
    sketch.conveyor(4, 3, "3 turn");
    sketch.gate(5, 3, 0, 2);
    sketch.crate(2.3, 2, 2);
    const double ox = 40, oy = 112;
    sketch.draw(cr, ox, oy);
    // The switch at (4, 2).
    double sx = ox + BoardGeometry::stepX(4.0, 2.0), sy = oy + BoardGeometry::stepY(4.0, 2.0);
    for (int r = 0; r < 3; ++r) {
        cairo_arc(cr, sx, sy, 6 + r * 5, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 0.9, 0.45, 0.9 - r * 0.25);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    finger(cr, sx + 6, sy + 6);
    label(cr, "TOUCH", sx + 14, sy + 32);
    // The same switch in its two positions.
    plate(cr, 232, 34, 82, 140, 0.9);
    label(cr, "FLIP", 273, 40);
    // Each with the way a crate coming from the truck's side takes.
    const struct {
        const char* suffix;
        int turn;
        double y;
    } positions[] = {{"1 turn high", 1, 86}, {"0 turn high", 0, 150}};
    for (const auto& pos : positions) {
        cairo_save(cr);
        cairo_translate(cr, 273, pos.y);
        cairo_scale(cr, 1.5, 1.5);
        BoardArt::drawConveyor(cr, 0, 0, pos.suffix);
        BoardArt::drawTurnPath(cr, 0, 0, pos.turn, 2, Rgb::hex(0x7fe0ff));
        cairo_restore(cr);
    }
    arrow(cr, 266, 100, 266, 122, LAMP);
    arrow(cr, 280, 122, 280, 100, LAMP);
    // Stick and button, in the free corner left of the gate.
    stickAndButton(cr, 44, 50);
    label(cr, "OR STICK", 44, 68);
    label(cr, "+ BUTTON 2", 44, 80);
    return {"THE LIT LANE SHOWS WHERE A CRATE GOES.",
            "TOUCH A SWITCH TO FLIP IT, OR MOVE THE CURSOR WITH THE STICK AND PRESS BUTTON 2."};
}

std::vector<std::string> ScreenArt::tutorialScore(cairo_t* cr) const {
    LetterStyle head = Lettering::gameStyle(1);
    HudArt hud(letters);
    // Three deliveries side by side: the right gate scores, a wrong one
    // costs a life, a crate off the belt's end is lost.
    for (int col = 0; col < 3; ++col) {
        double ox = 22 + 106 * col, oy = 150;
        plate(cr, 4 + 106 * col, 32, 100, 144, 0.55);
        BoardSketch sketch;
        if (col == 0) {
            // The crate came round a switch: that is what the 25 are for.
            sketch.conveyor(0, 1, "13");
            sketch.conveyor(0, 0, "2 turn high");
        } else {
            sketch.conveyor(0, 0, "02");
        }
        sketch.conveyor(1, 0, "02");
        if (col == 0) {
            sketch.gate(2, 0, 0, 1);
            sketch.crate(1.5, 0, 1);
        } else if (col == 1) {
            sketch.gate(2, 0, 0, 3);
            sketch.crate(1.5, 0, 5);
        } else {
            sketch.crate(0.6, 0, 2);
        }
        sketch.draw(cr, ox, oy);
    }
    // Right gate: stars and points.
    // They rise from the gate towards the points, in the clear space
    // between the words and the gate's sign.
    const double starXY[][2] = {{22, 88}, {32, 73}, {48, 75}, {82, 72}, {94, 86}};
    for (const auto& p : starXY) {
        auto star = hud.star();
        paintPicture(cr, *star, p[0] - 5, p[1] - 5, 1.0);
    }
    textCentred(cr, "+25", 54, 36, head);
    label(cr, "PER SWITCH", 54, 52);
    tick(cr, 96, 120);
    // Wrong gate: the row of lives as the game shows it, the first
    // place covered by the dark heart that flies there.
    auto place = hud.lifeShadow();
    auto lost = hud.life();
    for (int i = 0; i < 5; ++i) {
        double x = 124 + 18 * i, y = 46;
        paintPicture(cr, *place, x - 20, y - place->height() / 2.0 - 0.5, 1.0);
    }
    paintPicture(cr, *lost, 124 - 20, 46 - lost->height() / 2.0 - 0.5, 1.0);
    label(cr, "4 LIVES LEFT", 160, 58);
    auto life = hud.life();
    paintPicture(cr, *life, 168 - 20, 64, 1.0);
    cross(cr, 202, 120);
    // Off the belt: the crate drops past the end and is gone.
    BoardArt::drawCrate(cr, 22 + 212 + BoardGeometry::stepX(2.7, 0.0),
                        150 + BoardGeometry::stepY(2.7, 0.0) + 16, 2);
    cross(cr, 22 + 212 + 54, 150 - 27 - 14);
    label(cr, "OFF THE BELT:", 266, 40);
    label(cr, "LOST", 266, 52);
    // "Its own gate", not "the right gate", which reads as a direction.
    return {"ITS OWN GATE: 25 POINTS PER SWITCH PASSED.",
            "WRONG GATE: ONE LIFE LOST, FIVE EACH LEVEL. THE FIFTH ENDS THE GAME AND "
            "THE SCORE GOES TO THE TABLE."};
}

std::vector<std::string> ScreenArt::tutorialPause(cairo_t* cr) const {
    HudArt hud(letters);
    // The pause button where it is in the game, the pause menu with its
    // quit button, crates that speed up, and the empty truck that wins.
    arrow(cr, 262, 52, 286, 34, LAMP);
    label(cr, "PAUSE", 246, 54);
    plate(cr, 8, 34, 144, 64, 0.9);
    auto paused = hud.banner("PAUSED", 0xffd23a);
    paintPicture(cr, *paused, 14, 40, 0.5);
    auto quit = hud.button("quit", true);
    paintPicture(cr, *quit, 118, 41, 1.0);
    label(cr, "PAUSE MENU", 48, 76);
    label(cr, "QUIT", 131, 76);
    BoardSketch sketch;
    sketch.truck(0, 0, 0);
    for (int x = 1; x <= 3; ++x) {
        sketch.conveyor(x, 0, "02");
    }
    sketch.crate(2.2, 0, 2);
    sketch.draw(cr, 50, 166);
    for (int i = 0; i < 3; ++i) {
        // Speed lines behind the crate.
        double x = 80 - 2 * i, y = 136 + 5 * i;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 12, y + 6);
        LAMP.use(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    label(cr, "FASTER AND FASTER", 92, 104);
    auto win = hud.banner("WELL DONE", 0x2eb84a);
    paintPicture(cr, *win, 180, 116, 0.65);
    label(cr, "EMPTY EVERY TRUCK", 245, 100);
    return {};
}

std::unique_ptr<Canvas> ScreenArt::tutorial(int page) const {
    auto c = std::make_unique<Canvas>(W, H);
    cairo_t* cr = c->cr();
    paintFloor(cr);
    LetterStyle head = Lettering::gameStyle(1);
    LetterStyle body = Lettering::gameStyle(0);
    cairo_rectangle(cr, 0, 0, W, 26);
    Rgb::hex(0x1d2129).use(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 26, W, 1);
    LAMP.use(cr);
    cairo_fill(cr);
    const char* heads[] = {"TRUCKS AND CRATES", "BELTS AND SWITCHES", "SCORE AND LIVES",
                           "PAUSE AND WIN"};
    textCentred(cr, heads[page - 1], W / 2.0, 6, head);
    // The page's pictures, clipped to the band between the header and the
    // text plate.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 28, W, 150);
    cairo_clip(cr);
    std::vector<std::string> lines;
    switch (page) {
    case 1:
        lines = tutorialTrucks(cr);
        break;
    case 2:
        lines = tutorialSwitches(cr);
        break;
    case 3:
        lines = tutorialScore(cr);
        break;
    default:
        lines = tutorialPause(cr);
        break;
    }
    cairo_restore(cr);
    if (page == 4) {
        // Over the header band, exactly where the game puts it.
        HudArt hud(letters);
        auto pause = hud.button("pause", true);
        paintPicture(cr, *pause, HudLayout::pauseLeft(W, HudArt::BUTTON), HudLayout::BUTTON_TOP,
                     1.0);
        lines = {"PAUSE WITH THE BUTTON AT THE TOP RIGHT OR BUTTON 6; QUIT FROM THE PAUSE MENU.",
                 "CRATES SPEED UP. EMPTY EVERY TRUCK TO WIN."};
    }
    // Text plate at the bottom.
    plate(cr, 4, 178, W - 8, 58, 0.95);
    double y = 184;
    for (const std::string& line : lines) {
        y += paintWrapped(cr, line, W / 2.0, y, W - 24, body, 12) * 12 + 4;
    }
    std::string number = std::to_string(page) + "/4";
    text(cr, number, 6, 8, body);
    return c;
}
