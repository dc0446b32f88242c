// SPDX-License-Identifier: MIT
#ifndef TAMO_IMAGE_H
#define TAMO_IMAGE_H

#include <string>

struct SDL_Surface;

namespace tamo {

// A decoded picture. Owns its SDL surface; empty (no surface, 0 × 0) until a
// load succeeds. Not copyable: everyone points at the one handle that the
// ResourceManager keeps.
class Image {
public:
    Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    // Frees any held surface, then decodes the file, a PNG of a bounded
    // size (see isPictureFileSafe; anything else stays empty). With keepFormat the
    // decoded surface is kept as it is (alpha included, no colour key);
    // otherwise it is converted to the screen's format and magenta
    // (255, 0, 255) becomes transparent. Needs an open window for the
    // conversion. True when a surface is held afterwards.
    bool loadFromFile(const std::string& path, bool keepFormat);

    int getWidth() const;
    int getHeight() const;
    // The surface, or null while empty. Borrowed.
    SDL_Surface* getSurface() const;

private:
    SDL_Surface* surface; // owned; null while empty
};

} // namespace tamo

#endif
