// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_WEBICONS_H
#define MEDIAGEN_WEBICONS_H

#include "PictureSet.h"

#include <string>

// The browser build's app icons, from the desktop icon's art: a plain one at
// 192 and 512 pixels, and a maskable one at 512, whose art keeps to the
// middle circle that a phone's launcher never crops and stands on an opaque
// slate-blue square. Borrows the picture set.
class WebIcons {
public:
    explicit WebIcons(const PictureSet& pictures) : set(pictures) {}
    virtual ~WebIcons() = default;

    // Writes web-icons/icon-192.png, icon-512.png and icon-maskable-512.png
    // under root. Throws std::runtime_error on a file it cannot write.
    void write(const std::string& root) const;

private:
    const PictureSet& set;
};

#endif
