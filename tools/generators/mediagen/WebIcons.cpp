// SPDX-License-Identifier: MIT
#include "WebIcons.h"

#include <stdexcept>
#include <sys/stat.h>

void WebIcons::write(const std::string& root) const {
    std::string dir = root + "/web-icons";
    mkdir(dir.c_str(), 0755);
    for (int size : {192, 512}) {
        std::string path = dir + "/icon-" + std::to_string(size) + ".png";
        if (!set.icon(size)->save(path, false)) {
            throw std::runtime_error("cannot write icon " + path);
        }
    }
    // A launcher may cut a maskable icon down to a circle of 80 % of its
    // width: the art, square in its own picture, is scaled to 56 % so that
    // its corners stay inside that circle.
    const int size = 512;
    Canvas maskable(size, size);
    cairo_t* cr = maskable.cr();
    cairo_set_source_rgb(cr, 0x1b / 255.0, 0x28 / 255.0, 0x38 / 255.0);
    cairo_paint(cr);
    const int art = size * 56 / 100;
    auto icon = set.icon(art);
    cairo_set_source_surface(cr, icon->surface(), (size - art) / 2.0, (size - art) / 2.0);
    cairo_paint(cr);
    std::string path = dir + "/icon-maskable-512.png";
    if (!maskable.save(path, false)) {
        throw std::runtime_error("cannot write icon " + path);
    }
}
