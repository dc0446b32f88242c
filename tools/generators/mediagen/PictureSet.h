// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_PICTURESET_H
#define MEDIAGEN_PICTURESET_H

#include "BoardArt.h"
#include "Canvas.h"
#include "HudArt.h"
#include "Lettering.h"
#include "ScreenArt.h"

#include <memory>
#include <string>

// Every picture of the game's resource table, found by its table name.
// Borrows the lettering, which must outlive the set.
class PictureSet {
public:
    explicit PictureSet(const Lettering& lettering);
    virtual ~PictureSet() = default;

    // The picture of a table name, not yet flattened; null for a name that
    // has no drawing.
    std::unique_ptr<Canvas> make(const std::string& name) const;
    // Writes every row of the table under outputDir (which holds "media/"),
    // keyed or with alpha as the row says. Throws std::runtime_error naming
    // the first row it has no drawing for or cannot write.
    void writeTable(const std::string& outputDir) const;
    // Desktop icons: a crate on a belt, size x size pixels, with alpha.
    std::unique_ptr<Canvas> icon(int size) const;

private:
    const Lettering& letters;
    HudArt hud;
    ScreenArt screens;
};

#endif
