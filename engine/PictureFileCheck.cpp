// SPDX-License-Identifier: MIT
#include "PictureFileCheck.h"

#include "FileDescriptor.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamo {

namespace {

// Judges a picture by its first 24 bytes alone: the header is read in one go, big32 turns its
// big-endian fields into numbers, and any failed step answers false.
uint32_t big32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

// The signature, then the IHDR chunk's length and type, width and height.
const size_t HEADER_BYTES = 8 + 8 + 8;

} // namespace

bool isPictureFileSafe(const std::string& path) {
    const FileDescriptor fd = FileDescriptor::openForReading(path);
    if (!fd.isOpen()) {
        return false;
    }
    struct stat info;
    unsigned char header[HEADER_BYTES];
    // The order matters: info is filled only if fstat succeeds, and header only if the read does,
    // so the next test checks read before it looks at the bytes.
    const bool read =
        fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) && fd.readAt(0, header, HEADER_BYTES);
    if (!read || std::memcmp(header, "\x89PNG\r\n\x1a\n", 8) != 0 || big32(header + 8) != 13 ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        return false;
    }
    const uint32_t width = big32(header + 16);
    const uint32_t height = big32(header + 20);
    // With the sides checked first, the product is at most 4096 * 4096 and cannot overflow. 4096 x
    // 256 just passes; 4096 x 257 fails.
    return width >= 1 && height >= 1 && width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE &&
           static_cast<unsigned long>(width) * height <= MAX_PICTURE_PIXELS;
}

} // namespace tamo
