// SPDX-License-Identifier: MIT
#ifndef TAMO_PICTUREFILECHECK_H
#define TAMO_PICTUREFILECHECK_H

#include <string>

namespace tamo {

// The largest picture the game decodes: far beyond its biggest (the
// 320 x 240 backgrounds), small enough that a picture costs a few megabytes
// decoded. A picture file is small on disk whatever its size on screen, so
// its size is read from its header before anything is decoded.
const unsigned MAX_PICTURE_SIDE = 4096;
const unsigned long MAX_PICTURE_PIXELS = 1024UL * 1024UL;

// Whether a picture file may be handed to the image loader: a regular file
// (a FIFO would block the loader), a PNG (the game uses no other format) by
// its signature and first chunk, IHDR, whose width and height are at least
// 1 and within the bounds above. Needs no SDL.
bool isPictureFileSafe(const std::string& path);

} // namespace tamo

#endif
