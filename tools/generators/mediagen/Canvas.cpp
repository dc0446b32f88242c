// SPDX-License-Identifier: MIT
#include "Canvas.h"

#include <cstdint>

// Holds a picture as premultiplied 32-bit pixels, which callers paint through the cairo context
// and which end up as a PNG. A keyed picture has to pass through flatten before save, because save
// merely drops the alpha channel and clear areas would come out black instead of magenta. The
// surface member must stay declared ahead of the context, which is created from it.
Canvas::Canvas(int width, int height)
    : w(width), h(height), target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context(cairo_create(target)), backdrop(Rgb::hex(0x5a5f66)) {
    cairo_set_antialias(context, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(target);
}

void Canvas::flatten() {
    // Cairo may hold back drawing, so it is flushed before the pixels are touched directly; the
    // mark_dirty call at the end tells cairo that they changed.
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    const unsigned br = static_cast<unsigned>(backdrop.r * 255 + 0.5);
    const unsigned bg = static_cast<unsigned>(backdrop.g * 255 + 0.5);
    const unsigned bb = static_cast<unsigned>(backdrop.b * 255 + 0.5);
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes, so it is applied to the byte pointer before the cast to 32-bit
        // pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            if (a < 128) {
                row[x] = 0xffff00ffu;
                continue;
            }
            // Premultiplied: colour over backdrop is c + backdrop * (1 - a).
            unsigned inv = 255 - a;
            // Adding 127 before dividing rounds to nearest. Half-clear white has a = 128 and c =
            // 128; over a backdrop of 90 it becomes 128 + (90 * 127 + 127) / 255 = 173.
            unsigned r = ((p >> 16) & 0xff) + (br * inv + 127) / 255;
            unsigned g = ((p >> 8) & 0xff) + (bg * inv + 127) / 255;
            unsigned b = (p & 0xff) + (bb * inv + 127) / 255;
            r = r > 255 ? 255 : r;
            g = g > 255 ? 255 : g;
            b = b > 255 ? 255 : b;
            // RGB565 keeps the top 5/6/5 bits: these would become 0xF81F.
            if (r >= 248 && g < 4 && b >= 248) {
                // Green 4 is the smallest value that survives the cut to six bits (4 >> 2 = 1), so
                // 255, 3, 255 becomes 255, 4, 255 and stays visible.
                g = 4;
            }
            row[x] = 0xff000000u | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(target);
}

bool Canvas::save(const std::string& path, bool keyed) const {
    cairo_surface_flush(target);
    cairo_status_t status;
    if (keyed) {
        // An RGB24 surface makes cairo write a PNG without an alpha channel.
        cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* c = cairo_create(rgb);
        cairo_set_source_surface(c, target, 0, 0);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_paint(c);
        cairo_destroy(c);
        status = cairo_surface_write_to_png(rgb, path.c_str());
        cairo_surface_destroy(rgb);
    } else {
        status = cairo_surface_write_to_png(target, path.c_str());
    }
    return status == CAIRO_STATUS_SUCCESS;
}
