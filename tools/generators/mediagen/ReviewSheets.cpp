// SPDX-License-Identifier: MIT
#include "ReviewSheets.h"

#include "ColourVision.h"
#include "ResourceTable.h"
#include "Version.h"
#include "game/BoardGeometry.h"
#include "game/HudLayout.h"
#include "game/ScreenSize.h"
#include "highscore/KeyboardLayout.h"
#include "scenes/MenuLayout.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Builds PNG sheets on which a person can judge the finished pictures: a contact sheet, a mock
// board, a colour-vision check, screen previews, a switch comparison and enlarged play shots. Five
// of the six start with loadAll, which reads the table's pictures back from disk, so they show the
// files as written. Cairo lays out a sheet first; the pixel passes (quantiseToScreen,
// simulateVision, toGrey) then rewrite rectangles of it in place, so they must follow the drawing
// they are meant to change. Loaded pictures are owned by Surface, while the sheets themselves are
// raw cairo surfaces released at the end of each method. An unreadable input or a failed write
// ends the sheet with std::runtime_error.
struct Surface {
    cairo_surface_t* s = nullptr;
    explicit Surface(cairo_surface_t* surface) : s(surface) {}
    ~Surface() {
        if (s) {
            cairo_surface_destroy(s);
        }
    }
    // A copy would hold the same pointer, and the second destructor would release the surface
    // again.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    int width() const { return cairo_image_surface_get_width(s); }
    int height() const { return cairo_image_surface_get_height(s); }
};

// Loads a PNG as ARGB; keyed pictures get their magenta made transparent,
// the way the game's colour key shows them.
std::unique_ptr<Surface> load(const std::string& path, bool keyed) {
    // Cairo returns a surface object even when reading fails, so the status has to be asked and
    // the error surface destroyed before throwing.
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        throw std::runtime_error("cannot read " + path);
    }
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    // The copy guarantees an alpha channel. A PNG stored without alpha loads as RGB24, where a
    // pixel set to 0 would show as black instead of letting the background through.
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    if (keyed) {
        // Direct pixel access has to stand between a flush, which completes pending drawing, and
        // mark_dirty, which tells cairo that the contents changed. The in-place passes further
        // down keep the same order.
        cairo_surface_flush(out);
        unsigned char* data = cairo_image_surface_get_data(out);
        int stride = cairo_image_surface_get_stride(out);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) {
                // The mask leaves alpha out of the comparison. Just the exact key matches:
                // 0xff00ff is cleared, while 0xfe00ff stays a visible pink pixel, so a badly
                // flattened edge shows up on the sheets.
                if ((row[x] & 0xffffff) == 0xff00ff) {
                    row[x] = 0;
                }
            }
        }
        cairo_surface_mark_dirty(out);
    }
    return std::make_unique<Surface>(out);
}

// Keyed by table name, which is how the sheets look pictures up. The first file that can't be read
// throws, so no sheet is made from a partial set. Rows without keepFormat are the colour-keyed
// ones.
std::map<std::string, std::unique_ptr<Surface>> loadAll(const std::string& root) {
    std::map<std::string, std::unique_ptr<Surface>> all;
    for (const tamo::ResourceEntry& row : tamo::imageTable()) {
        all[row.name] = load(root + "/" + row.file, !row.keepFormat);
    }
    return all;
}

// Lays a two-tone grey pattern of 4-pixel squares under a picture so its transparent parts can be
// told from grey ones. The clip trims the last squares: with w = 10 three columns are drawn,
// reaching 12, and the last is cut at 10.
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

// Leaves the surface to the caller, who still has to destroy it.
void write(cairo_surface_t* s, const std::string& path) {
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

// What the 16-bit screen keeps of each pixel: 5 bits of red and blue, 6 of
// green, in place on a rectangle of an RGB24 surface.
void quantiseToScreen(cairo_surface_t* s, int x0, int y0, int w, int h) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = y0; y < y0 + h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = x0; x < x0 + w; ++x) {
            // Clears the low 3, 2 and 3 bits of red, green and blue. The sheet grey 0x5b5f66
            // becomes 0x585c60. The lost bits stay zero, so white turns into 0xf8fcf8 and the
            // result is slightly darker than the input.
            row[x] &= 0xf8fcf8;
        }
    }
    cairo_surface_mark_dirty(s);
}

// Full-severity colour-vision simulation (the physiological model's published
// matrices) in linear RGB, applied in place to a rectangle of an RGB24 surface.
void simulateVision(cairo_surface_t* s, int x0, int y0, int w, int h, const double m[3][3]) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // The matrices hold for light intensities, not for stored sRGB values, so each channel is
    // decoded first and encoded again by toByte after the multiplication.
    auto toLinear = [](unsigned v) {
        double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto toByte = [](double c) {
        // The matrices have negative entries and rows that can pass 1, so results may leave the
        // range. Pure red under deuteranopia gives a linear blue of -0.011820, which is clamped to
        // 0; the whole pixel becomes (163, 144, 0). Without the clamp, pow would get a negative
        // base or the byte would spill into its neighbour.
        c = std::clamp(c, 0.0, 1.0);
        c = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        return static_cast<unsigned>(std::lround(c * 255));
    };
    for (int y = y0; y < y0 + h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = x0; x < x0 + w; ++x) {
            uint32_t p = row[x];
            double in[3] = {toLinear((p >> 16) & 0xff), toLinear((p >> 8) & 0xff),
                            toLinear(p & 0xff)};
            unsigned out[3];
            for (int i = 0; i < 3; ++i) {
                out[i] = toByte(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
            }
            row[x] = 0xff000000u | (out[0] << 16) | (out[1] << 8) | out[2];
        }
    }
    cairo_surface_mark_dirty(s);
}

// Grey level as the media test takes it (Rec. 709 luma of the stored
// values), in place on a rectangle of an RGB24 surface.
void toGrey(cairo_surface_t* s, int x0, int y0, int w, int h) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = y0; y < y0 + h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = x0; x < x0 + w; ++x) {
            uint32_t p = row[x];
            // The three weights add up to 1, so white stays 255 and the rounded grey always fits a
            // byte. The sheet background (91, 95, 102) gives 94.65 and is stored as 95.
            double g = 0.212656 * ((p >> 16) & 0xff) + 0.715158 * ((p >> 8) & 0xff) +
                       0.072186 * (p & 0xff);
            auto v = static_cast<uint32_t>(std::lround(g));
            row[x] = 0xff000000u | (v << 16) | (v << 8) | v;
        }
    }
    cairo_surface_mark_dirty(s);
}

// A keyed picture's pixels as stored, magenta included, as grey levels.
std::vector<double> storedGrey(const std::string& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        throw std::runtime_error("cannot read " + path);
    }
    cairo_surface_flush(png);
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    int stride = cairo_image_surface_get_stride(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    // Filled row by row from the top, so the same index means the same pixel in two pictures only
    // when their widths agree. The values stay unrounded, because switchSheet compares their
    // differences with a threshold. A magenta pixel counts as about 72.6.
    std::vector<double> out;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            out.push_back(0.212656 * ((p >> 16) & 0xff) + 0.715158 * ((p >> 8) & 0xff) +
                          0.072186 * (p & 0xff));
        }
    }
    cairo_surface_destroy(png);
    return out;
}

// Reads an uncompressed 24-bit BMP (what SDL_SaveBMP writes for the screen).
cairo_surface_t* loadBmp(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<unsigned char> bytes;
    unsigned char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        bytes.insert(bytes.end(), buf, buf + n);
    }
    std::fclose(f);
    // Reads a little-endian number of the given size, from its highest byte down. The value comes
    // out unsigned, and at() throws when the field lies beyond the data.
    auto word = [&](size_t at, int size) {
        long v = 0;
        for (int i = size - 1; i >= 0; --i) {
            v = v * 256 + bytes.at(at + static_cast<size_t>(i));
        }
        return v;
    };
    // The size test must come first: it guarantees the 54 header bytes that the later tests and
    // fields read. Offset 28 holds the bits per pixel and offset 30 the compression, where 0 means
    // plain pixels.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || word(28, 2) != 24 ||
        word(30, 4) != 0) {
        throw std::runtime_error(path + " is not an uncompressed 24-bit BMP");
    }
    const long offset = word(10, 4), w = word(18, 4);
    long h = word(22, 4);
    // A BMP height is signed, and a negative one means that rows run from the top down. Since
    // word() reads it unsigned, such a height shows as 2^31 or more. With a 64-bit long, -240 is
    // read as 4294967056 and turned back into 240.
    const bool bottomUp = h < (1L << 31);
    if (!bottomUp) {
        h = (1L << 32) - h;
    }
    // BMP rows are padded to a multiple of 4 bytes: 320 pixels need 960 bytes and no padding, 321
    // pixels need 963 and take 964.
    const long rowBytes = (w * 3 + 3) / 4 * 4;
    // Checked before the surface is made and before a row is addressed. The limit of 4096 per side
    // keeps the product small, and the size comparison ensures that the last row lies inside the
    // bytes read.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 ||
        static_cast<size_t>(offset + rowBytes * h) > bytes.size()) {
        throw std::runtime_error(path + " is cut short");
    }
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w), static_cast<int>(h));
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (long y = 0; y < h; ++y) {
        const unsigned char* src = &bytes[static_cast<size_t>(offset + rowBytes * y)];
        long dy = bottomUp ? h - 1 - y : y;
        auto* row = reinterpret_cast<uint32_t*>(data + dy * stride);
        for (long x = 0; x < w; ++x) {
            // The file stores blue, green, red; cairo wants red in the higher bits.
            row[x] = 0xff000000u | (static_cast<uint32_t>(src[3 * x + 2]) << 16) |
                     (static_cast<uint32_t>(src[3 * x + 1]) << 8) | src[3 * x];
        }
    }
    cairo_surface_mark_dirty(s);
    // The caller owns the returned surface and must destroy it.
    return s;
}

} // namespace

// The sheets take only the font face from the lettering, for their own labels. Text that belongs
// to the game is put together from the loaded glyph pictures instead, so it shows what the files
// contain.
ReviewSheets::ReviewSheets(const Lettering& lettering) : letters(lettering) {}

// Works in two passes, because the height of the sheet is known only after every picture has its
// place. The first pass fills rows from left to right, the second draws the cells.
void ReviewSheets::contactSheet(const std::string& root, const std::string& outPath) const {
    auto all = loadAll(root);
    const int sheetW = 1400, pad = 8, label = 12;
    // Small pictures are shown twice as large so their pixels can be judged.
    struct Cell {
        std::string name;
        // Borrowed from the map of loaded pictures, which has to live until the cells are drawn.
        const Surface* s;
        int scale, x, y, w, h;
    };
    std::vector<Cell> cells;
    int x = pad, y = pad, rowH = 0;
    for (const tamo::ResourceEntry& row : tamo::imageTable()) {
        const Surface* s = all[row.name].get();
        // Both sides must be 80 or less: a 40 x 20 picture is shown as 80 x 40, while a 200 x 50
        // banner keeps its size.
        int scale = s->width() <= 80 && s->height() <= 80 ? 2 : 1;
        // The minimum width of 70 leaves room for the name under a narrow glyph; the height
        // includes the 12-pixel label line.
        int w = std::max(s->width() * scale, 70), h = s->height() * scale + label;
        // Starts a new row when the cell and its right margin don't fit. Cells 80 wide advance by
        // 88 from x = 8, so 15 of them fit: the 15th ends at 1320, and a 16th would need 1416. The
        // new row begins below the tallest cell of the old one.
        if (x + w + pad > sheetW) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        cells.push_back({row.name, s, scale, x, y, w, h});
        x += w + pad;
        rowH = std::max(rowH, h);
    }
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
        // The filter belongs to the current source pattern, so it has to be set again after each
        // cairo_set_source_surface. Nearest keeps enlarged pixels as sharp squares; the default
        // filter would blur them.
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

namespace {

// One board picture of the mock board, at a grid position.
struct MockPiece {
    enum Kind { BELT, CRATE, GATE_FRONT, GATE_BACK, TRUCK };
    std::string name;
    // Grid cell, possibly fractional for a crate, and the depth bias that goes into the sort key
    // along with it.
    double x, y, bias;
    Kind kind;
    // Which way a truck or gate faces; it selects the drawing origin in blitPiece. Loose belts and
    // crates carry 0.
    int direction;
};

// Truck 0 docked at (5, 8), belts to a switch that sends crates up-left to a
// green gate or down to a blue one; truck 1 docked at (12, 12). Every
// picture the game draws on a board, in the game's drawing order.
std::vector<MockPiece> mockPieces() {
    std::vector<MockPiece> pieces;
    auto belt = [&](double x, double y, const std::string& n) {
        pieces.push_back({"conveyor " + n, x, y, 0, MockPiece::BELT, 0});
    };
    // Pushes back layer, belt and front layer in that order. The first two share cell and bias,
    // hence the same depth key, and only their insertion order keeps the belt on top of the back.
    // The front layer has a bias of its own so it can sort apart from them.
    auto gate = [&](double x, double y, int d, const std::string& colour) {
        std::string dir = std::to_string(d);
        pieces.push_back({"gate bg " + dir + " " + colour, x, y, 0, MockPiece::GATE_BACK, d});
        pieces.push_back({d == 0 ? "conveyor 02" : "conveyor 13", x, y, 0, MockPiece::BELT, d});
        pieces.push_back({"gate " + dir + " " + colour, x, y, BoardGeometry::GATE_DEPTH_BIAS,
                          MockPiece::GATE_FRONT, d});
    };
    auto crate = [&](double x, double y, const std::string& colour) {
        pieces.push_back(
            {"crate " + colour, x, y, BoardGeometry::CRATE_DEPTH_BIAS, MockPiece::CRATE, 0});
    };
    auto truck = [&](double x, double y, int d) {
        pieces.push_back({"truck " + std::to_string(d), x, y, BoardGeometry::TRUCK_DEPTH_BIAS,
                          MockPiece::TRUCK, d});
    };
    truck(5, 8, 0);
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
    truck(12, 12, 1);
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
    crate(10.6, 9, "yellow");
    auto key = [](const MockPiece& o) { return BoardGeometry::depthKey(o.x, o.y, o.bias); };
    // The sort must be stable: with equal keys a plain sort could put a gate's back layer over its
    // belt.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [&](const MockPiece& a, const MockPiece& b) { return key(a) < key(b); });
    return pieces;
}

using Pictures = std::map<std::string, std::unique_ptr<Surface>>;

// Positions are cut to whole pixels, since a fractional offset would make cairo mix neighbouring
// pixels and blur the picture. The cut goes towards zero, so 10.9 becomes 10 and -0.5 becomes 0.
void blit(cairo_t* cr, const Surface& s, double x, double y) {
    cairo_set_source_surface(cr, s.s, static_cast<int>(x), static_cast<int>(y));
    cairo_paint(cr);
}

// A piece's picture with its origin and position as the game gives them.
void blitPiece(cairo_t* cr, const Pictures& all, const MockPiece& o) {
    // A name missing from the table throws std::out_of_range here, so a misspelt piece stops the
    // sheet instead of leaving a hole.
    const Surface& s = *all.at(o.name);
    const double w = s.width(), h = s.height();
    if (o.kind == MockPiece::TRUCK) {
        // A truck is placed by the row it is drawn on, which geometry derives from its direction
        // and home row. That row has to go into both screen coordinates, as each depends on x and
        // y.
        const double row = BoardGeometry::truckDrawnRow(o.direction, o.y);
        blit(cr, s, BoardGeometry::screenX(o.x, row) - BoardGeometry::truckOriginX(o.direction, w),
             BoardGeometry::screenY(o.x, row) - BoardGeometry::truckOriginY(o.direction, h));
        return;
    }
    // A crate takes its height on screen from its own function, but shares the horizontal position
    // and the origins with belts and gates.
    const double py = o.kind == MockPiece::CRATE ? BoardGeometry::crateScreenY(o.x, o.y)
                                                 : BoardGeometry::screenY(o.x, o.y);
    blit(cr, s, BoardGeometry::screenX(o.x, o.y) - BoardGeometry::originX(o.direction, w),
         py - BoardGeometry::originY(h));
}

// The head-up display as the game lays it out, two lives lost, paused.
void blitHud(cairo_t* cr, const Pictures& all) {
    auto pic = [&](const std::string& name) -> const Surface& { return *all.at(name); };
    const int screenW = ScreenSize::WIDTH, screenH = ScreenSize::HEIGHT;
    for (int i = 0; i < HudLayout::LIVES; ++i) {
        const Surface& s = pic("life shadow");
        blit(cr, s, HudLayout::lifeX(screenW, i) - s.width() / 2, screenH - s.height());
    }
    // Two lives lost: their markers stand on the first two shadows.
    for (int i = 0; i < 2; ++i) {
        const Surface& s = pic("life");
        // The marker is 40 x 20, so 20 to the left centres it. Its top lands 20 - 10 = 10 pixels
        // above the marker line, which puts the middle of the icon on that line.
        blit(cr, s, HudLayout::lifeX(screenW, i) - 20,
             screenH - HudLayout::LIFE_MARKER_ABOVE_BOTTOM - (s.height() - 10));
    }
    const Surface& pause = pic("button pause");
    blit(cr, pause, HudLayout::pauseLeft(screenW, pause.width()), HudLayout::BUTTON_TOP);
    const Surface& quit = pic("button quit active");
    blit(cr, quit, HudLayout::quitLeft(screenW, pause.width(), quit.width()),
         HudLayout::BUTTON_TOP);
    double pen = HudLayout::SCORE_LEFT;
    for (char c : std::string("SCORE   1250")) {
        const Surface& g = pic(std::string(1, c) + " medium");
        blit(cr, g, pen, screenH - HudLayout::SCORE_ABOVE_BOTTOM);
        // Medium glyphs overlap by 2 pixels, the same step that the text helper in screenPreview
        // takes for size 1. Blanks are looked up as glyph pictures too and need their table entry.
        pen += g.width() - 2;
    }
}

// The screen at its own size beside the same three times enlarged.
void writeBesideEnlarged(cairo_surface_t* screen, const std::string& outPath) {
    const int scale = 3;
    cairo_surface_t* out =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320 + 8 + 320 * scale, 240 * scale);
    cairo_t* o = cairo_create(out);
    cairo_set_source_rgb(o, 0.1, 0.1, 0.1);
    cairo_paint(o);
    cairo_set_source_surface(o, screen, 0, 0);
    cairo_paint(o);
    // Translating before scaling keeps 328 in output pixels; the other way round the copy would
    // start at 984.
    cairo_translate(o, 328, 0);
    cairo_scale(o, scale, scale);
    cairo_set_source_surface(o, screen, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(o), CAIRO_FILTER_NEAREST);
    cairo_paint(o);
    cairo_destroy(o);
    write(out, outPath);
    cairo_surface_destroy(out);
}

} // namespace

void ReviewSheets::mockBoard(const std::string& root, const std::string& outPath) const {
    const Pictures all = loadAll(root);
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320, 240);
    cairo_t* cr = cairo_create(screen);
    // Drawn from back to front: background, sorted pieces, head-up display, then stars and the
    // ripple on top.
    blit(cr, *all.at("level"), 0, 0);
    for (const MockPiece& o : mockPieces()) {
        blitPiece(cr, all, o);
    }
    blitHud(cr, all);
    const Surface& star = *all.at("star");
    blit(cr, star, 150, 100);
    blit(cr, star, 120, 150);
    // The ripple frames are 40 x 40, so subtracting 20 centres the frame on cell (7, 8).
    blit(cr, *all.at("click 4"), BoardGeometry::screenX(7.0, 8.0) - 20,
         BoardGeometry::screenY(7.0, 8.0) - 20);
    cairo_destroy(cr);
    writeBesideEnlarged(screen, outPath);
    cairo_surface_destroy(screen);
}

// Draws the same strip four times, six crates and then six gates, and converts whole rows
// afterwards. The grey background goes through the conversion as well, so contrast against it can
// be judged.
void ReviewSheets::colourCheck(const std::string& root, const std::string& outPath) const {
    auto all = loadAll(root);
    const auto& colours = tamo::COLOUR_NAMES;
    // Normal vision, the same on the 16-bit screen, then the two deficiencies.
    const int rowVision[] = {0, 0, 1, 2};
    const int rows = 4;
    const int cellW = 52, rowH = 64, labelW = 0;
    const int w = labelW + 12 * cellW, h = rows * rowH;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(sheet);
    for (int v = 0; v < rows; ++v) {
        cairo_rectangle(cr, 0, v * rowH, w, rowH);
        cairo_set_source_rgb(cr, 0x5b / 255.0, 0x5f / 255.0, 0x66 / 255.0);
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) {
            const Surface& crate = *all.at(std::string("crate ") + colours[i]);
            // Crates stand 4 pixels and gates 2 pixels above the bottom of their row, whatever
            // their height.
            cairo_set_source_surface(cr, crate.s, labelW + i * cellW + 6,
                                     v * rowH + rowH - crate.height() - 4);
            cairo_paint(cr);
            // Both layers of the gate, as a gate with no crate in it shows.
            for (const char* layer : {"gate bg 0 ", "gate 0 "}) {
                const Surface& gate = *all.at(std::string(layer) + colours[i]);
                cairo_set_source_surface(cr, gate.s, labelW + (6 + i) * cellW + 2,
                                         v * rowH + rowH - gate.height() - 2);
                cairo_paint(cr);
            }
        }
    }
    cairo_destroy(cr);
    // The conversions work on the unenlarged sheet, after its context is finished. Enlarging first
    // would mean 16 times the pixels, and labels drawn before this point would be recoloured with
    // their rows.
    quantiseToScreen(sheet, 0, rowH, w, rowH);
    for (int v = 2; v < rows; ++v) {
        simulateVision(sheet, 0, v * rowH, w, rowH, colourvision::MATRIX[rowVision[v]]);
    }
    const int scale = 4;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * scale, h * scale);
    cairo_t* o = cairo_create(out);
    cairo_scale(o, scale, scale);
    cairo_set_source_surface(o, sheet, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(o), CAIRO_FILTER_NEAREST);
    cairo_paint(o);
    // Back to output pixels for the labels: their baselines are at 24, 280, 536 and 792, one per
    // row of 64 * 4 = 256.
    cairo_identity_matrix(o);
    cairo_set_font_face(o, letters.face());
    cairo_set_font_size(o, 20);
    const char* const names[] = {"normal vision", "16-bit screen (RGB565)", "deuteranopia",
                                 "protanopia"};
    for (int v = 0; v < rows; ++v) {
        cairo_set_source_rgb(o, 0.95, 0.95, 0.9);
        cairo_move_to(o, 8, v * rowH * scale + 24);
        cairo_show_text(o, names[v]);
    }
    cairo_destroy(o);
    write(out, outPath);
    cairo_surface_destroy(out);
    cairo_surface_destroy(sheet);
}

void ReviewSheets::screenPreview(const std::string& root, const std::string& outPath) const {
    auto all = loadAll(root);
    const int cols = 3, rows = 4;
    cairo_surface_t* out = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, 320 * cols + 4 * (cols - 1), 240 * rows + 4 * (rows - 1));
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_paint(cr);
    auto blit = [&](const std::string& name, double x, double y) {
        const Surface& s = *all.at(name);
        cairo_set_source_surface(cr, s.s, static_cast<int>(x), static_cast<int>(y));
        cairo_paint(cr);
    };
    // Text as the game lays it: glyph pictures side by side, each advanced
    // by its width minus 1, 2 or 3.
    auto text = [&](const std::string& str, int size, double x, double y) {
        static const char* const sizes[] = {"small", "medium", "large"};
        double pen = x;
        for (char ch : str) {
            char u = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
            std::string name = std::string(1, u) + " " + sizes[size];
            if (!all.count(name)) {
                continue;
            }
            blit(name, pen, y);
            pen += all.at(name)->width() - (size + 1);
        }
        return pen - x;
    };
    // Runs paint with (0, 0) at the corner of tile i and clips to 320 x 240, so rows that cross a
    // screen edge are cut there and don't reach the next tile. Tile 7 is column 1, row 2, at (324,
    // 488). The save and restore undo both settings.
    auto screen = [&](int i, auto&& paint) {
        cairo_save(cr);
        cairo_translate(cr, (i % cols) * 324, (i / cols) * 244);
        cairo_rectangle(cr, 0, 0, 320, 240);
        cairo_clip(cr);
        paint();
        cairo_restore(cr);
    };
    screen(0, [&] {
        blit("splash", 0, 0);
        text("Quillrock", 1, 58, 100);
        text("presents", 0, 124, 130);
        text("a X.Q.D.R. February 2010 entry", 0, 6, 224);
        // Measures the version with the same step of width minus 1 that text uses for small
        // glyphs, so the line ends 6 pixels from the right edge. Each character needs a small
        // glyph, as at() throws where text would skip.
        double w = 0;
        // The glyphs are capitals, as in the game.
        for (char ch : std::string("V" CARGOTTE_VERSION)) {
            w += all.at(std::string(1, ch) + " small")->width() - 1;
        }
        text("v" CARGOTTE_VERSION, 0, 320 - w - 6, 224);
    });
    screen(1, [&] {
        blit("title", 0, 0);
        blit("menu selected", MenuLayout::LEFT, MenuLayout::entryTop(1));
    });
    for (int page = 1; page <= 4; ++page) {
        // Pages 1 to 4 fill tiles 2 to 5, between the title and the three banners.
        screen(1 + page, [&] { blit("tutorial " + std::to_string(page), 0, 0); });
    }
    const char* const banners[] = {"text paused", "text win", "text fail"};
    for (int i = 0; i < 3; ++i) {
        screen(6 + i, [&] {
            blit("level", 0, 0);
            const Surface& b = *all.at(banners[i]);
            blit(banners[i], 160 - b.width() / 2, 120 - b.height() / 2);
            const int screenW = ScreenSize::WIDTH, button = HudLayout::BUTTON_SIZE;
            blit("button pause active", HudLayout::pauseLeft(screenW, button),
                 HudLayout::BUTTON_TOP);
            blit("button quit", HudLayout::quitLeft(screenW, button, button),
                 HudLayout::BUTTON_TOP);
            text("SCORE   1250", 1, HudLayout::SCORE_LEFT,
                 ScreenSize::HEIGHT - HudLayout::SCORE_ABOVE_BOTTOM);
        });
    }
    // The table as the highscore screen lays it, with and without the
    // keyboard over it, and the credits mid-scroll, rows crossing both edges.
    auto width = [&](const std::string& str, int size) {
        cairo_save(cr);
        cairo_translate(cr, -10000, -10000);
        double w = text(str, size, 0, 0);
        cairo_restore(cr);
        return w;
    };
    // Kept apart because two tiles use it, one under the keyboard and one plain. Rows start at y =
    // 35 and are 20 apart, the last at 215; scores run from 25.000 down to 7.000 and end at x =
    // 290.
    auto table = [&] {
        blit("general", 0, 0);
        text("HIGHSCORES", 2, 160 - width("HIGHSCORES", 2) / 2, 2);
        const char* names[] = {"TOLVANE", "QUARNIX", "PILVO",  "ZEF",   "ANNA LENA MARIE",
                               "MR L",    "NOVICE",  "NEWBIE", "CARGO", "DOCKHAND"};
        for (int i = 0; i < 10; ++i) {
            double y = 35 + 20 * i;
            text(std::to_string(i + 1) + ".", 1, 30, y);
            text(names[i], 1, 60, y);
            std::string score = std::to_string(25 - 2 * i) + ".000";
            text(score, 1, 290 - width(score, 1), y);
        }
    };
    screen(9, [&] {
        table();
        blit("keyboard", 0, 0);
        text("ANNA", 1, KeyboardLayout::TEXT_X, KeyboardLayout::TEXT_Y);
    });
    screen(10, table);
    screen(11, [&] {
        blit("general", 0, 0);
        text("CARGOTTE", 2, 160 - width("CARGOTTE", 2) / 2, -12);
        text("Programming", 1, 60, 40);
        text("Pictures and sounds", 0, 100, 65);
        text("Made by its own generators", 0, 160 - width("Made by its own generators", 0) / 2, 90);
        text("Fonts", 1, 60, 140);
        text("DejaVu Sans Bold", 0, 100, 165);
        text("Libraries", 1, 60, 215);
        text("SDL SDL_image SDL_mixer", 0, 100, 236);
    });
    cairo_destroy(cr);
    write(out, outPath);
    cairo_surface_destroy(out);
}

void ReviewSheets::switchSheet(const std::string& root, const std::string& outPath) const {
    auto all = loadAll(root);
    // One row per direction a switch can face: its two states highlighted,
    // then the plain frames the same states show while the picture blinks.
    const int cellW = 40, cellH = 26, gap = 6, big = 3;
    // Each half holds four pictures at 1x (178 wide), a double gap of 12 and the same four at 3x
    // (498 wide), so half is 688. The sheet is 1394 x 428: a heading of 22, four rows of 100 and a
    // closing gap.
    const int smallW = 4 * cellW + 3 * gap, bigW = 4 * cellW * big + 3 * gap;
    const int half = smallW + 2 * gap + bigW;
    const int labelH = 16, rowH = labelH + cellH * big + gap;
    const int headH = 22, w = 2 * half + 3 * gap, h = headH + 4 * rowH + gap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0x5b / 255.0, 0x5f / 255.0, 0x66 / 255.0);
    cairo_paint(cr);
    cairo_set_font_face(cr, letters.face());
    cairo_set_font_size(cr, 11);
    auto say = [&](const std::string& str, double x, double y) {
        cairo_set_source_rgb(cr, 0.97, 0.97, 0.93);
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, str.c_str());
    };
    say("each row: state true, state false (highlighted) | the same two in the blink's "
        "plain frame; 1x, then 3x; colour left, grey right; px differing by 40 % in grey",
        gap, 15);
    for (int d = 0; d < 4; ++d) {
        // The second state is the next direction round, wrapping at the end: for d = 3 the pair is
        // 3 and 0.
        const std::string t = std::to_string(d), f = std::to_string((d + 1) % 4);
        const std::string names[4] = {"conveyor " + t + " turn high",
                                      "conveyor " + f + " turn high", "conveyor " + t + " turn",
                                      "conveyor " + f + " turn"};
        // Reads the files directly, because loadAll has already turned the key transparent. With
        // magenta kept, a pixel that is keyed in one picture and painted in the other still has
        // two grey levels to compare.
        auto greyOf = [&](const std::string& turn, const char* suffix) {
            return storedGrey(root + "/media/conveyor_dir_" + turn + "_turn" + suffix + ".png");
        };
        auto differing = [](const std::vector<double>& a, const std::vector<double>& b) {
            int n = 0;
            for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
                // Counts a pixel when the greys differ by more than 40 % of 255, that is 102. The
                // tiny addition keeps a difference of exactly 102 from counting through rounding
                // error. A pixel keyed in both pictures differs by 0.
                n += std::fabs(a[i] - b[i]) > 0.4 * 255 + 1e-6;
            }
            return n;
        };
        const int differ = differing(greyOf(t, "_high"), greyOf(f, "_high"));
        // What the cursor's blink changes, in each state.
        const int blinkT = differing(greyOf(t, "_high"), greyOf(t, ""));
        const int blinkF = differing(greyOf(f, "_high"), greyOf(f, ""));
        const int y = headH + d * rowH;
        // Both halves are drawn in colour with the same pictures; the right one starts at x = 700
        // and turns grey only after the loops.
        for (int side = 0; side < 2; ++side) {
            const int x0 = gap + side * (half + gap);
            say("facing " + t + ": " + t + " turn / " + f + " turn" +
                    (side == 0 ? ""
                               : "   grey: " + std::to_string(differ) + " px differ, blink " +
                                     std::to_string(blinkT) + " / " + std::to_string(blinkF)),
                x0, y + 12);
            for (int i = 0; i < 4; ++i) {
                const Surface& s = *all.at(names[i]);
                cairo_set_source_surface(cr, s.s, x0 + i * (cellW + gap), y + labelH);
                cairo_paint(cr);
                cairo_save(cr);
                cairo_translate(cr, x0 + smallW + 2 * gap + i * (cellW * big + gap), y + labelH);
                cairo_scale(cr, big, big);
                cairo_set_source_surface(cr, s.s, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_paint(cr);
                cairo_restore(cr);
            }
        }
    }
    cairo_destroy(cr);
    // The rectangle must match the right half as laid out above: 2 * 6 + 688 = 700 is the x0 of
    // side 1. It starts below the heading, which runs across both halves and keeps its colours.
    toGrey(sheet, half + 2 * gap, headH, half, h - headH);
    write(sheet, outPath);
    cairo_surface_destroy(sheet);
}

// Each pair is a label and the path of a BMP screenshot. A shot takes one row, in colour on the
// left and in grey on the right, both at twice the size.
void ReviewSheets::playSheet(const std::vector<std::pair<std::string, std::string>>& shots,
                             const std::string& outPath) const {
    const int scale = 2, sw = 320 * scale, sh = 240 * scale, gap = 8, labelH = 18;
    const int w = 2 * sw + 3 * gap;
    // A row takes 480 + 18 + 8 = 506 pixels, so three shots make a sheet 1526 high. An empty list
    // still gives an 8-pixel strip of background.
    const int h = static_cast<int>(shots.size()) * (sh + labelH + gap) + gap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_paint(cr);
    cairo_set_font_face(cr, letters.face());
    cairo_set_font_size(cr, 13);
    for (size_t i = 0; i < shots.size(); ++i) {
        // Loaded and released within the loop, so only one shot is held at a time.
        cairo_surface_t* shot = loadBmp(shots[i].second);
        const int y = gap + static_cast<int>(i) * (sh + labelH + gap);
        for (int side = 0; side < 2; ++side) {
            const int x = gap + side * (sw + gap);
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.9);
            cairo_move_to(cr, x, y + 13);
            cairo_show_text(cr, (shots[i].first + (side == 0 ? "" : ", in grey")).c_str());
            cairo_save(cr);
            cairo_translate(cr, x, y + labelH);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, shot, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(shot);
        cairo_surface_flush(sheet);
        // Covers just the right-hand picture, from x = 656 and below the label line. The context
        // stays in use for the next row; that works because toGrey flushes before it touches the
        // pixels and marks the surface dirty afterwards.
        toGrey(sheet, gap + sw + gap, y + labelH, sw, sh);
    }
    cairo_destroy(cr);
    write(sheet, outPath);
    cairo_surface_destroy(sheet);
}
