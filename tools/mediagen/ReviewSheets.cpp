/*
 * Loads the pictures listed in the image table and arranges them on two PNG sheets for checking by
 * eye: a labelled contact sheet and a mocked-up game screen. Both methods first fill a map that
 * owns the loaded surfaces, then draw through pointers or references into it, so the map must
 * outlive the drawing. Positions are settled before painting, by wrapping rows for the first sheet
 * and by a depth sort for the second. A picture that cannot be read or a sheet that cannot be
 * written raises an exception.
 */
#include "ReviewSheets.h"

#include "ResourceTable.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Owns one cairo reference and drops it on destruction. Copying is deleted because two owners
// would release the same reference twice.
struct Surface {
    cairo_surface_t* s = nullptr;
    explicit Surface(cairo_surface_t* surface) : s(surface) {}
    ~Surface() {
        if (s) {
            cairo_surface_destroy(s);
        }
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    int width() const { return cairo_image_surface_get_width(s); }
    int height() const { return cairo_image_surface_get_height(s); }
};

// Loads a PNG as ARGB; keyed pictures get their magenta made transparent,
// the way the game's colour key shows them.
std::unique_ptr<Surface> load(const std::string& path, bool keyed) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed read through the status of an error surface, not through null, and
    // that surface still has to be destroyed before the throw.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        throw std::runtime_error("cannot read " + path);
    }
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    if (keyed) {
        // Cairo needs a flush before its pixels are touched directly and a mark_dirty afterwards,
        // or it may work from stale contents.
        cairo_surface_flush(out);
        unsigned char* data = cairo_image_surface_get_data(out);
        int stride = cairo_image_surface_get_stride(out);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) {
                // The mask ignores alpha, so opaque magenta 0xffff00ff matches. Colours are
                // premultiplied, so half-transparent magenta is stored darker and does not match.
                if ((row[x] & 0xffffff) == 0xff00ff) {
                    row[x] = 0;
                }
            }
        }
        cairo_surface_mark_dirty(out);
    }
    return std::make_unique<Surface>(out);
}

// Rows without keepFormat are colour-keyed. If a name occurs twice, the later row replaces the
// earlier picture.
std::map<std::string, std::unique_ptr<Surface>> loadAll(const std::string& root) {
    std::map<std::string, std::unique_ptr<Surface>> all;
    for (const tamo::ResourceEntry& row : tamo::imageTable()) {
        all[row.name] = load(root + "/" + row.file, !row.keepFormat);
    }
    return all;
}

// Squares that overhang are cut by the clip: a width of 10 needs three columns, and the last, from
// 8 to 12, is cut at 10. The restore lifts that clip for the caller.
void chequer(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 4 < h; ++j) {
        for (int i = 0; i * 4 < w; ++i) {
            double v = ((i + j) & 1) ? 0.78 : 0.62;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 4, y + j * 4, 4, 4);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void write(cairo_surface_t* s, const std::string& path) {
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

ReviewSheets::ReviewSheets(const Lettering& lettering) : letters(lettering) {}

void ReviewSheets::contactSheet(const std::string& root, const std::string& outPath) const {
    auto all = loadAll(root);
    const int sheetW = 1400, pad = 8, label = 12;
    // Small pictures are shown twice as large so their pixels can be judged.
    struct Cell {
        std::string name;
        const Surface* s;
        int scale, x, y, w, h;
    };
    std::vector<Cell> cells;
    int x = pad, y = pad, rowH = 0;
    for (const tamo::ResourceEntry& row : tamo::imageTable()) {
        const Surface* s = all[row.name].get();
        // Both sides must be at most 80 to be doubled: 80 x 80 is shown as 160 x 160, while 81 x
        // 20 stays as it is. Cells are at least 70 wide to leave room for the name.
        int scale = s->width() <= 80 && s->height() <= 80 ? 2 : 1;
        int w = std::max(s->width() * scale, 70), h = s->height() * scale + label;
        // Cells 160 wide start at 8, 176 and so on. The eighth, at 1184, ends at 1352 with its
        // padding; a ninth would reach 1520, so it starts a new row.
        if (x + w + pad > sheetW) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        cells.push_back({row.name, s, scale, x, y, w, h});
        x += w + pad;
        rowH = std::max(rowH, h);
    }
    // The last row has not been added to y yet, so its height is added here.
    int sheetH = y + rowH + pad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_set_font_face(cr, letters.face());
    cairo_set_font_size(cr, 9);
    for (const Cell& c : cells) {
        int pw = c.s->width() * c.scale, ph = c.s->height() * c.scale;
        chequer(cr, c.x, c.y, pw, ph);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, c.scale, c.scale);
        cairo_set_source_surface(cr, c.s->s, 0, 0);
        // The filter belongs to the current source, so it must be set after
        // cairo_set_source_surface. Nearest keeps enlarged pixels hard-edged.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.88);
        cairo_move_to(cr, c.x, c.y + ph + 9);
        cairo_show_text(cr, c.name.c_str());
    }
    cairo_destroy(cr);
    write(sheet, outPath);
    cairo_surface_destroy(sheet);
}

void ReviewSheets::mockBoard(const std::string& root, const std::string& outPath) const {
    auto all = loadAll(root);
    // A name missing from the table makes at() throw instead of adding an empty entry.
    auto pic = [&](const std::string& name) -> const Surface& { return *all.at(name); };
    struct Obj {
        std::string name;
        double x, y, bias;
        int kind; // 0 conveyor, 1 crate, 2 gate, 3 gate back, 5 truck
        int direction;
    };
    std::vector<Obj> objs;
    auto belt = [&](double x, double y, const std::string& n) {
        objs.push_back({"conveyor " + n, x, y, 0, 0, 0});
    };
    // A gate is three layers in one cell. Back and belt tie in the sort and keep this order, while
    // the bias of 6.8 puts the front later, so a crate in the cell, with bias 6, falls between
    // them.
    auto gate = [&](double x, double y, int d, const std::string& colour) {
        std::string dir = std::to_string(d);
        objs.push_back({"gate bg " + dir + " " + colour, x, y, 0, 3, d});
        objs.push_back({d == 0 ? "conveyor 02" : "conveyor 13", x, y, 0, 0, d});
        objs.push_back({"gate " + dir + " " + colour, x, y, 6.8, 2, d});
    };
    auto crate = [&](double x, double y, const std::string& colour) {
        objs.push_back({"crate " + colour, x, y, 6, 1, 0});
    };
    // Truck 0 docked at (5, 8), belts to a switch that sends crates up-left
    // to a green gate or down to a blue one; truck 1 docked at (12, 12).
    objs.push_back({"truck 0", 5, 8, 30, 5, 0});
    belt(6, 8, "02");
    belt(7, 8, "02 con 1");
    belt(7, 7, "13");
    belt(7, 6, "13");
    belt(8, 8, "02");
    belt(9, 8, "0 turn high");
    belt(9, 7, "13");
    belt(9, 6, "13");
    gate(9, 5, 1, "green");
    belt(9, 9, "13");
    belt(9, 10, "3 turn");
    gate(10, 10, 0, "blue");
    objs.push_back({"truck 1", 12, 12, 30, 5, 1});
    belt(12, 11, "13");
    belt(12, 10, "13");
    belt(12, 9, "2 turn high");
    belt(11, 9, "02");
    belt(10, 9, "02 cross");
    belt(13, 9, "1 turn");
    belt(13, 8, "13 con 2");
    gate(13, 7, 1, "red");
    crate(7.4, 8, "blue");
    crate(9, 6.6, "green");
    crate(12, 10.3, "red");
    crate(9, 5.3, "green");
    crate(9, 9.6, "orange");
    crate(7, 6.4, "purple");
    crate(11.5, 9, "yellow");
    // Squared distance from (18, 0) plus squared bias; small keys are painted first. For the gate
    // at (9, 5) the back gets 81 + 25 = 106, the crate at (9, 5.3) 145.09 and the front 152.24. A
    // truck's bias adds 900, which puts both trucks last here.
    auto key = [](const Obj& o) {
        double dx = o.x - 18, dy = o.y;
        return dx * dx + dy * dy + o.bias * o.bias;
    };
    // The sort must be stable, or a gate's belt could end up under its back.
    std::stable_sort(objs.begin(), objs.end(),
                     [&](const Obj& a, const Obj& b) { return key(a) < key(b); });

    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320, 240);
    cairo_t* cr = cairo_create(screen);
    auto blit = [&](const Surface& s, double x, double y) {
        cairo_set_source_surface(cr, s.s, static_cast<int>(x), static_cast<int>(y));
        cairo_paint(cr);
    };
    blit(pic("level"), 0, 0);
    for (const Obj& o : objs) {
        const Surface& s = pic(o.name);
        // One step in x moves 20 right and 10 up, one step in y 20 right and 10 down. Truck 0 at
        // (5, 8) lands on (60, 150).
        double px = 20 * (o.x + o.y) - 200, py = 10 * (o.y - o.x) + 120;
        // Origins as the game assigns them.
        double ox = (o.direction == 0 || o.direction == 3) ? 20 : s.width() - 20;
        double oy = s.height() - 10;
        if (o.kind == 1) {
            ox = 20;
            py -= 5;
        }
        if (o.kind == 5 && o.direction == 0) {
            ox += 20;
            oy -= 10;
        }
        // This truck is placed as if one cell further along y: (12, 12) gives (300, 130) instead
        // of (280, 120).
        if (o.kind == 5 && o.direction == 1) {
            px = 20 * (o.x + o.y + 1) - 200;
            py = 10 * (o.y + 1 - o.x) + 120;
        }
        blit(s, px - ox, py - oy);
    }
    // Head-up display as the game lays it out.
    for (int i = 0; i < 5; ++i) {
        const Surface& s = pic("life shadow");
        blit(s, 220 + 18 * i - s.width() / 2, 240 - s.height());
    }
    for (int i = 1; i <= 2; ++i) {
        const Surface& s = pic("life");
        // Counting from 1 makes 202 + 18 = 220, the centre of the first shadow, so the two hearts
        // take the first two of the five places.
        blit(s, 202 + 18 * i - 20, 228 - (s.height() - 10));
    }
    const Surface& pause = pic("button pause");
    blit(pause, 320 - pause.width() - 5, 5);
    const Surface& quit = pic("button quit active");
    blit(quit, 320 - pause.width() - quit.width() - 10, 5);
    double pen = 5;
    for (char c : std::string("SCORE   1250")) {
        // The space is looked up like any other character, so the table needs a picture for it
        // too.
        const Surface& g = pic(std::string(1, c) + " medium");
        blit(g, pen, 217);
        pen += g.width() - 2;
    }
    const Surface& star = pic("star");
    blit(star, 150, 100);
    blit(star, 120, 150);
    const Surface& click = pic("click 4");
    // Uses the board projection for cell (9, 8), the first switch: (140, 110), less 20 each way,
    // gives (120, 90).
    blit(click, 20 * (9 + 8) - 200 - 20, 10 * (8 - 9) + 120 - 20);
    cairo_destroy(cr);

    const int scale = 3;
    cairo_surface_t* out =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320 + 8 + 320 * scale, 240 * scale);
    cairo_t* o = cairo_create(out);
    cairo_set_source_rgb(o, 0.1, 0.1, 0.1);
    cairo_paint(o);
    cairo_set_source_surface(o, screen, 0, 0);
    cairo_paint(o);
    // The shift comes before the scale so that 328 counts output pixels: 320 for the plain copy
    // and 8 for the gap. After scaling it would move by 984.
    cairo_translate(o, 328, 0);
    cairo_scale(o, scale, scale);
    cairo_set_source_surface(o, screen, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(o), CAIRO_FILTER_NEAREST);
    cairo_paint(o);
    cairo_destroy(o);
    write(out, outPath);
    cairo_surface_destroy(out);
    cairo_surface_destroy(screen);
}
