/*
 * Paints the game's full-screen backgrounds, tutorial pages and on-screen keyboard, plus the
 * highlights for menu entries and keys. Each picture method makes a new canvas, paints it from
 * back to front and hands it to the caller, so pictures can be made in any order. The methods
 * share the lettering passed to the constructor and a few path, plate and floor helpers, while
 * board scenes are collected in a BoardSketch and drawn at a chosen origin. Many positions are
 * fixed pixel values that must agree between pictures, such as the menu boxes and their highlight.
 */
#include "ScreenArt.h"

#include "BoardArt.h"
#include "BoardSketch.h"
#include "HudArt.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace {

const Rgb INK = Rgb::hex(0x14161b);
const Rgb LAMP = Rgb::hex(0xffd23a);
const Rgb PLATE = Rgb::hex(0x262a31);

// Only builds the path; the caller fills or strokes it. The new sub-path stops cairo from drawing
// a line from an earlier point to the first arc, and cairo itself joins the four arcs with the
// straight sides. Both w and h should be at least 2 * r, or the corners overlap.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A recessed dark plate with a one-pixel bevel, for text to sit on.
void plate(cairo_t* cr, double x, double y, double w, double h, double alpha = 1.0) {
    // The half-pixel offset makes the one-pixel outline cover whole pixels: with x = 2 the path
    // runs at 2.5 and the stroke fills 2 to 3. On whole coordinates it would smear over two
    // columns.
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 4);
    PLATE.use(cr, alpha);
    // Preserve keeps the path so the same shape can be outlined next; a plain fill would clear it.
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 4, y + h - 1.5);
    cairo_line_to(cr, x + w - 4, y + h - 1.5);
    Rgb::hex(0x5d6673).use(cr);
    cairo_stroke(cr);
}

// Works on a copy and derives the line height from the new sizes: cap 36 with outline 2.5 gives 36
// + 5 + 10.8 = 51.8, rounded up to 52. Callers that want another maxInk must set it after this
// call, since it is overwritten here.
LetterStyle scaled(LetterStyle s, double cap, double outline) {
    s.capHeight = cap;
    s.outline = outline;
    s.height = static_cast<int>(std::ceil(cap + 2 * outline + cap * 0.3));
    s.maxInk = static_cast<int>(cap * 1.0);
    return s;
}

} // namespace

ScreenArt::ScreenArt(const Lettering& lettering) : letters(lettering) {}

void ScreenArt::paintFloor(cairo_t* cr) const {
    // The factory floor: the board's own grid of 40 x 20 tiles, faintly
    // chequered, so belts and floor share one pattern.
    const Rgb a = BoardArt::floorColour();
    const Rgb b = a.darker(0.06);
    a.use(cr);
    cairo_paint(cr);
    for (int gx = -2; gx < 30; ++gx) {
        for (int gy = -12; gy < 24; ++gy) {
            double sx = 20 * (gx + gy) - 200, sy = 10 * (gy - gx) + 120;
            // A tile reaches 20 sideways and 10 up or down from its centre, so these wider margins
            // drop only tiles that cannot touch the picture.
            if (sx < -30 || sx > W + 30 || sy < -20 || sy > H + 20) {
                continue;
            }
            // Tiles that share an edge differ by one in gx + gy, so skipping the even sums leaves
            // a chequer. The skipped tiles show the base colour painted above.
            if (((gx + gy) & 1) == 0) {
                continue;
            }
            cairo_move_to(cr, sx, sy - 10);
            cairo_line_to(cr, sx + 20, sy);
            cairo_line_to(cr, sx, sy + 10);
            cairo_line_to(cr, sx - 20, sy);
            cairo_close_path(cr);
        }
    }
    // The loop has gathered the diamonds into one path, which is filled here in a single step.
    b.use(cr);
    cairo_fill(cr);
}

// Fills lines greedily, centres them on cx and returns how many were drawn, so the caller can move
// y on. Runs of blanks count as one space, and empty text draws nothing and returns 0.
int ScreenArt::paintWrapped(cairo_t* cr, const std::string& text, double cx, double y, double width,
                            const LetterStyle& style, int lineStep) const {
    std::istringstream words(text);
    std::string word, line;
    std::vector<std::string> lines;
    while (words >> word) {
        std::string tryLine = line.empty() ? word : line + " " + word;
        // The test for an empty line keeps a single word that is too wide on a line of its own; it
        // is neither split nor preceded by a blank line.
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
        letters.drawCentred(cr, lines[i], cx, y + lineStep * static_cast<double>(i), style);
    }
    return static_cast<int>(lines.size());
}

LetterStyle ScreenArt::menuStyle() const {
    // As large as the longest entry allows inside its 87-pixel box.
    const char* entries[] = {"PLAY", "HOW TO PLAY", "HIGHSCORE", "QUIT"};
    // Tries 13, 12.5 and so on down to 6.5 and takes the first size at which the four entries fit,
    // leaving 10 pixels of the box free. If none fits, the plain small style is returned.
    for (double cap = 13; cap > 6; cap -= 0.5) {
        LetterStyle s = scaled(Lettering::gameStyle(1), cap, 1.0);
        s.condense = 0.72;
        s.gap = -1;
        // Replaces the limit from scaled(), so it must come after that call: cap 13 gives 11
        // instead of 13.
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
    Rgb::hex(0x1d2129).use(cr);
    cairo_paint(cr);
    // Calm bands behind the texts; the machine below them.
    cairo_rectangle(cr, 0, 88, W, 60);
    Rgb::hex(0x262b34).use(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 87, W, 1);
    cairo_rectangle(cr, 0, 148, W, 1);
    Rgb::hex(0x3a414d).use(cr);
    cairo_fill(cr);
    BoardSketch sketch;
    for (int x = 1; x <= 6; ++x) {
        sketch.conveyor(x, 0, "02");
    }
    sketch.truck(0, 0, 0);
    sketch.crate(2.3, 0, 0);
    sketch.crate(4.1, 0, 4);
    sketch.gate(7, 0, 0, 5);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 150, W, 68);
    cairo_clip(cr);
    sketch.draw(cr, 60, 210);
    // Cairo clips can only shrink. Without this restore the next clip, rows 0 to 84, would be
    // intersected with rows 150 to 218 and the upper belt would vanish.
    cairo_restore(cr);
    BoardSketch top;
    for (int y = -3; y <= 10; ++y) {
        top.conveyor(0, y, "13");
    }
    top.crate(0, 1.2, 1);
    top.crate(0, 3.6, 3);
    top.crate(0, 6.1, 2);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, 84);
    cairo_clip(cr);
    top.draw(cr, 40, 10);
    cairo_restore(cr);
    // Painted after the sketch, so the bottom bar has a clean upper edge at 218, where the clip
    // ended.
    cairo_rectangle(cr, 0, 218, W, H - 218);
    Rgb::hex(0x15181e).use(cr);
    cairo_fill(cr);
    return c;
}

std::unique_ptr<Canvas> ScreenArt::title() const {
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
    cairo_save(cr);
    // Keeps the scene out of the left 110 columns and below the name plate, whatever the sketch
    // would cover.
    cairo_rectangle(cr, 110, 74, W - 110, H - 74);
    cairo_clip(cr);
    sketch.draw(cr, 100, 170);
    cairo_restore(cr);
    // Name plate across the top.
    cairo_rectangle(cr, 0, 0, W, 74);
    Rgb::hex(0x1d2129).use(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 74, W, 2);
    LAMP.use(cr);
    cairo_fill(cr);
    // Slanted dark marks, 5 wide and 10 apart, turn the two-pixel yellow strip into a hazard line.
    // Marks beyond the right edge are simply cut off.
    for (int i = 0; i < 40; ++i) {
        cairo_move_to(cr, i * 10, 74);
        cairo_line_to(cr, i * 10 + 5, 74);
        cairo_line_to(cr, i * 10 + 3, 76);
        cairo_line_to(cr, i * 10 - 2, 76);
        cairo_close_path(cr);
    }
    INK.use(cr);
    cairo_fill(cr);
    LetterStyle big = scaled(Lettering::gameStyle(2), 36, 2.5);
    big.condense = 0.9;
    big.maxInk = 40;
    big.fill = Rgb::hex(0xffd75a);
    // A drop shadow first, then the name.
    LetterStyle shadow = big;
    shadow.fill = INK;
    // With the height of 52 from scaled(), this is 40 - 26 = 14, and the shadow starts at 17.
    int nameY = 40 - big.height / 2;
    letters.drawCentred(cr, "CARGOTTE", W / 2.0 + 2, nameY + 3, shadow);
    letters.drawCentred(cr, "CARGOTTE", W / 2.0, nameY, big);
    // The entries, each centred in its box.
    const char* entries[] = {"PLAY", "HOW TO PLAY", "HIGHSCORE", "QUIT"};
    LetterStyle s = menuStyle();
    for (int i = 0; i < 4; ++i) {
        double y = MENU_Y + MENU_H * i;
        // The plate is inset by 3 above and below, which leaves a gap of 6 between neighbouring
        // entries.
        plate(cr, MENU_X + 2, y + 3, MENU_W - 4, MENU_H - 6, 0.92);
        letters.drawCentred(cr, entries[i], MENU_X + MENU_W / 2.0, y + (MENU_H - s.height) / 2.0,
                            s);
    }
    return c;
}

std::unique_ptr<Canvas> ScreenArt::general() const {
    auto c = std::make_unique<Canvas>(W, H);
    cairo_t* cr = c->cr();
    paintFloor(cr);
    roundedRect(cr, 22, 6, W - 44, H - 8, 8);
    Rgb::hex(0x1f232a).use(cr);
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // Half-pixel coordinates keep this one-pixel inner line sharp.
    roundedRect(cr, 25.5, 9.5, W - 51, H - 15, 6);
    Rgb::hex(0x3a414d).use(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Hazard stripes down both sides, outside the text rows.
    for (int side = 0; side < 2; ++side) {
        // The strips cover 6 to 18 and the mirrored range on the right. The panel's outline begins
        // at 21, so 3 pixels of floor stay between them.
        double x0 = side == 0 ? 6 : W - 18;
        cairo_save(cr);
        cairo_rectangle(cr, x0, 10, 12, H - 20);
        cairo_clip(cr);
        // Stripes rise 8 pixels from left to right, so the loop starts above the strip and the
        // clip trims whatever sticks out at the ends.
        for (int i = -2; i < 30; ++i) {
            cairo_move_to(cr, x0, 10 + i * 10);
            cairo_line_to(cr, x0 + 12, 10 + i * 10 - 8);
            cairo_line_to(cr, x0 + 12, 10 + i * 10 - 3);
            cairo_line_to(cr, x0, 10 + i * 10 + 5);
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
    // Score plate behind (5, 217).
    plate(cr, 2, 213, 132, 26);
    // Plate with the five places that lost lives fly to.
    plate(cr, 206, 214, 100, 25);
    // Centres run from 220 to 292 in steps of 18, 14 pixels in from either end of the plate. The
    // mock board in ReviewSheets.cpp puts its hearts and shadows on the same centres, so these
    // must move together.
    for (int i = 0; i < 5; ++i) {
        double x = 220 + 18 * i, y = 228;
        HudArt::heartPath(cr, x, y + 0.5, 14);
        Rgb::hex(0x1a1d22).use(cr);
        cairo_fill(cr);
    }
    return c;
}

// The page must be from 1 to 4: it indexes the headings directly, and the switch treats anything
// but 1 to 3 as the last page.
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
    const char* heads[] = {"TRUCKS AND CRATES", "BELTS AND SWITCHES", "GATES AND LIVES",
                           "PAUSE AND WIN"};
    letters.drawCentred(cr, heads[page - 1], W / 2.0, 6, head);
    BoardSketch sketch;
    std::vector<std::string> lines;
    // Origin of the sketch on the page. It is kept outside the switch because the ripple on page 2
    // is placed from it too.
    double ox = 60, oy = 120;
    switch (page) {
    case 1:
        sketch.truck(1, 0, 0);
        for (int x = 2; x <= 6; ++x) {
            sketch.conveyor(x, 0, "02");
        }
        sketch.gate(7, 0, 0, 0);
        sketch.crate(2.6, 0, 0);
        sketch.crate(4.8, 0, 0);
        sketch.truck(4, 4, 1);
        sketch.conveyor(4, 3, "13");
        sketch.conveyor(4, 2, "13");
        sketch.gate(4, 1, 1, 4);
        sketch.crate(4, 2.5, 4);
        ox = 40;
        oy = 120;
        lines = {"TRUCKS BRING CRATES.",
                 "EVERY CRATE MUST REACH THE GATE OF ITS OWN COLOUR AND SYMBOL."};
        break;
    case 2:
        sketch.truck(1, 2, 0);
        sketch.conveyor(2, 2, "02");
        sketch.conveyor(3, 2, "02");
        sketch.conveyor(4, 2, "1 turn high");
        sketch.conveyor(4, 1, "13");
        sketch.gate(4, 0, 1, 1);
        sketch.conveyor(4, 3, "13");
        sketch.gate(5, 3, 0, 2);
        sketch.conveyor(4, 3, "3 turn");
        sketch.crate(3.3, 2, 1);
        ox = 70;
        oy = 110;
        lines = {"A SWITCH TURNS CRATES LEFT OR RIGHT.",
                 "TOUCH IT TO FLIP IT, OR MOVE THE CURSOR WITH THE STICK AND PRESS THE BUTTON."};
        break;
    case 3:
        sketch.conveyor(1, 1, "02");
        sketch.conveyor(2, 1, "02");
        sketch.gate(3, 1, 0, 1);
        sketch.crate(2.2, 1, 1);
        sketch.conveyor(4, 4, "02");
        sketch.conveyor(5, 4, "02");
        sketch.gate(6, 4, 0, 3);
        sketch.crate(5.2, 4, 5);
        ox = 30;
        oy = 110;
        lines = {"RIGHT GATE: POINTS, 25 MORE FOR EVERY SWITCH ON THE WAY.",
                 "WRONG GATE: ONE OF FIVE LIVES. OFF THE BELT: THE CRATE IS LOST."};
        break;
    default:
        sketch.truck(3, 1, 0);
        sketch.conveyor(4, 1, "02");
        sketch.conveyor(5, 1, "02");
        sketch.conveyor(6, 1, "02");
        sketch.crate(4.5, 1, 2);
        ox = 20;
        oy = 130;
        lines = {"PAUSE WITH THE BUTTON AT THE TOP RIGHT; QUIT FROM THE PAUSE MENU.",
                 "CRATES SPEED UP. EMPTY EVERY TRUCK TO WIN."};
        break;
    }
    cairo_save(cr);
    // Confines the sketch to rows 28 to 178, between the heading bar and the text plate.
    cairo_rectangle(cr, 0, 28, W, 150);
    cairo_clip(cr);
    sketch.draw(cr, ox, oy);
    cairo_restore(cr);
    // The switch is in cell (4, 2), so with the origin (70, 110) the ripple is centred on (190,
    // 90). If the switch moves to another cell, the numbers below must follow.
    if (page == 2) {
        // A finger's ripple over the switch.
        double sx = ox + 20 * (4 + 2), sy = oy + 10 * (2 - 4);
        // Radii 6, 11 and 16, fading from 0.9 through 0.65 to 0.4.
        for (int r = 0; r < 3; ++r) {
            cairo_arc(cr, sx, sy, 6 + r * 5, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 0.9, 0.45, 0.9 - r * 0.25);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    if (page == 3) {
        // What a delivery shows: stars for the right gate, a life for the
        // wrong one.
        letters.drawLine(cr, "+25", 150, 50, head);
        HudArt::heartPath(cr, 240, 140, 16);
        Rgb::hex(0xe8404a).use(cr);
        cairo_fill(cr);
    }
    if (page == 4) {
        HudArt hud(letters);
        auto pause = hud.button("pause", true);
        cairo_set_source_surface(cr, pause->surface(), W - 5 - HudArt::BUTTON, 33);
        cairo_paint(cr);
        auto quit = hud.button("quit", false);
        // Two button widths and 10 pixels from the right edge leave a gap of 5 between the
        // buttons, the spacing the mock board uses.
        cairo_set_source_surface(cr, quit->surface(), W - 10 - 2 * HudArt::BUTTON, 33);
        cairo_paint(cr);
    }
    // Text plate at the bottom.
    plate(cr, 4, 178, W - 8, 58, 0.95);
    double y = 184;
    for (const std::string& line : lines) {
        // Moves on by 12 per line drawn plus 4 between paragraphs. From 184, two paragraphs with
        // four lines in total end at 184 + 48 + 4 = 236, the bottom of the plate, so a fifth line
        // would run out of it.
        y += paintWrapped(cr, line, W / 2.0, y, W - 24, body, 12) * 12 + 4;
    }
    std::string number = std::to_string(page) + "/4";
    letters.drawLine(cr, number, W - 6 - letters.lineWidth(number, body), 8, body);
    return c;
}

std::unique_ptr<Canvas> ScreenArt::keyboard() const {
    auto c = std::make_unique<Canvas>(W, H);
    c->setBackdrop(PLATE);
    cairo_t* cr = c->cr();
    // The panel fills the lower part; above it stays transparent.
    roundedRect(cr, 2, 78, W - 4, H - 76, 8);
    // The panel's path ends at 78 + H - 76 = H + 2, so its lower outline falls outside the picture
    // and the panel seems to run off the bottom.
    Rgb::hex(0x2b3039).use(cr);
    cairo_fill_preserve(cr);
    INK.use(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_rectangle(cr, 8, 80, W - 16, 1);
    Rgb::hex(0x5d6673).use(cr);
    cairo_fill(cr);
    // Text box: room for 15 medium glyphs from (18, 87).
    roundedRect(cr, 12.5, 83.5, 180, 24, 3);
    Rgb::hex(0x14171c).use(cr);
    cairo_fill_preserve(cr);
    Rgb::hex(0x5d6673).use(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    LetterStyle hint = Lettering::gameStyle(0);
    letters.drawLine(cr, "NAME", 204, 91, hint);
    struct K {
        const char* label;
        int x, y, w;
    };
    std::vector<K> keys;
    const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    // Each row starts 15 further right than the one above, as on a real keyboard.
    const int rowX[] = {12, 27, 42};
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; rows[r][i]; ++i) {
            // The keys hold bare pointers to their labels, so the text must outlive this loop;
            // static storage does that. Each slot has room for one letter and its terminator, and
            // the longest row, with 10 letters, fits the 11 slots.
            static char buf[3][11][2];
            buf[r][i][0] = rows[r][i];
            buf[r][i][1] = 0;
            // A step of 30 with keys 28 wide leaves gaps of 2. The last key of the top row spans
            // 282 to 310.
            keys.push_back({buf[r][i], rowX[r] + 30 * i, 120 + 30 * r, 28});
        }
    }
    // These fit the same grid: DEL starts 2 after the M key, which ends at 250, and OK ends at 310
    // like the top row.
    keys.push_back({"DEL", 252, 180, 50});
    keys.push_back({"OK", 237, 210, 73});
    keys.push_back({"SPACE", 57, 210, 178});
    LetterStyle label = Lettering::gameStyle(1);
    LetterStyle small = Lettering::gameStyle(0);
    for (const K& k : keys) {
        // A key cap: dark rim, lit face, shaded lip at the bottom.
        roundedRect(cr, k.x + 0.5, k.y + 0.5, k.w - 1, 27, 3);
        INK.use(cr);
        cairo_fill(cr);
        // This layer ends 3 pixels below the lighter face drawn next but shows just 1 pixel at the
        // top and sides, which makes the lip.
        roundedRect(cr, k.x + 1.5, k.y + 1.5, k.w - 3, 24, 2.5);
        Rgb::hex(0x5b6470).use(cr);
        cairo_fill(cr);
        roundedRect(cr, k.x + 2.5, k.y + 2.5, k.w - 5, 20, 2);
        Rgb::hex(0x707a87).use(cr);
        cairo_fill(cr);
        std::string text = k.label;
        // Single letters get the larger style; the words get the small one and start 3 pixels
        // lower to look centred.
        if (text.size() == 1) {
            letters.drawCentred(cr, text, k.x + k.w / 2.0, k.y + 5, label);
        } else {
            letters.drawCentred(cr, text, k.x + k.w / 2.0, k.y + 8, small);
        }
    }
    return c;
}

// Has the size of one menu box, so it can be laid over an entry. The fill is mostly transparent to
// let the text show through.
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
    // Inset by 1 because the stroke is 2 wide and reaches exactly to the edge of the canvas. Sides
    // shorter than 8 leave no room for two corners of radius 3.
    roundedRect(cr, 1, 1, width - 2, height - 2, 3);
    cairo_set_source_rgba(cr, 1.0, 0.82, 0.23, 0.30);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.3, 1.0);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    return c;
}
