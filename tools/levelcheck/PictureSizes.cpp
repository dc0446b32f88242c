/*
 * Maps each picture name in the resource table to its file and its size in pixels. The constructor
 * walks the table once and reads just the head of each file, so no picture is decoded, and later
 * lookups never touch the disk. Names and sizes sit in two maps because a listed file may be
 * unreadable.
 */
#include "PictureSizes.h"

#include "ResourceTable.h"

#include <fstream>

namespace {

// A PNG starts with its 8-byte signature and the IHDR chunk, whose first
// fields are the width and height as big-endian 32-bit numbers.
bool readPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
        return false;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (head[i] != signature[i]) {
            return false;
        }
    }
    // Puts four bytes together, highest first: 00 00 01 40 gives 256 + 64 = 320.
    auto number = [&](int at) {
        return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) |
                                head[at + 3]);
    };
    width = number(16);
    height = number(20);
    return width > 0 && height > 0;
}

} // namespace

PictureSizes::PictureSizes(const std::string& root) {
    for (const tamo::ResourceEntry& entry : tamo::imageTable()) {
        // Recorded before the file is read, so fileOf can still name a picture for which has is
        // false.
        files[entry.name] = entry.file;
        int width = 0;
        int height = 0;
        if (readPngSize(root + "/" + entry.file, width, height)) {
            sizes[entry.name] = Size{width, height};
        }
    }
}

PictureSizes::~PictureSizes() {}

bool PictureSizes::has(const std::string& name) const {
    return sizes.count(name) != 0;
}

PictureSizes::Size PictureSizes::get(const std::string& name) const {
    auto found = sizes.find(name);
    return found != sizes.end() ? found->second : Size{0, 0};
}

std::string PictureSizes::fileOf(const std::string& name) const {
    auto found = files.find(name);
    return found != files.end() ? found->second : std::string();
}

// Replaces a size read from disk or adds a new one; the file name is left alone.
void PictureSizes::set(const std::string& name, int width, int height) {
    sizes[name] = Size{width, height};
}
