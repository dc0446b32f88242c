// SPDX-License-Identifier: MIT
#ifndef XWDIMAGE_H
#define XWDIMAGE_H

#include <cstdint>
#include <string>
#include <vector>

// A window dump as the X window dumper writes it, decoded into 8-bit red,
// green and blue per pixel. Only true-colour dumps of 15 to 32 bits per pixel
// are read, which is what a 24-bit virtual X server gives. Needs no X
// library. Owns its pixels.
class XwdImage {
public:
    XwdImage();
    virtual ~XwdImage();

    // False, with an empty image and a reason in getError, when the file
    // can't be read or is not such a dump.
    bool load(const std::string& path);
    const std::string& getError() const { return error; }

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    // Pixel as 0xRRGGBB; x and y in dump pixels, inside the image.
    uint32_t getPixel(int x, int y) const;

private:
    bool fail(const std::string& reason);

    int width;
    int height;
    std::vector<uint32_t> pixels; // row after row, 0xRRGGBB
    std::string error;
};

#endif
