// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELCHECK_PICTURESIZES_H
#define TOOLS_LEVELCHECK_PICTURESIZES_H

#include <map>
#include <string>
#include <vector>

// The width and height in pixels of every picture of the media table, read
// from the PNG headers under a root directory (the one that holds media/),
// and which pixels of the gate and truck pictures are opaque, so that the
// checker can tell what they hide. Needs no display (the masks are decoded
// without a window). Pictures whose file is missing or not a PNG are simply
// not known.
class PictureSizes {
public:
    struct Size {
        int width;
        int height;
    };

    // Reads the headers of every picture named in the media table under root.
    explicit PictureSizes(const std::string& root);
    virtual ~PictureSizes();

    // Whether the named picture was measured.
    bool has(const std::string& name) const;
    // The named picture's size; 0 × 0 when it is not known.
    Size get(const std::string& name) const;
    // The file the media table names for the picture ("" for unknown names).
    std::string fileOf(const std::string& name) const;
    // Whether the pixel (x, y) of the picture, counted from its top left, is
    // drawn (alpha at least half). Pictures without a mask (not a gate or a
    // truck, or not decodable) count as opaque over their whole box; points
    // outside the box are never opaque.
    bool opaque(const std::string& name, int x, int y) const;
    // Sets a size by hand (tests); the picture is then opaque all over.
    void set(const std::string& name, int width, int height);

private:
    std::map<std::string, Size> sizes;
    std::map<std::string, std::string> files;
    std::map<std::string, std::vector<bool>> masks; // row by row, width × height
};

#endif
