// SPDX-License-Identifier: MIT
#include "PictureSizes.h"

#include "ResourceTable.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

namespace {

// A PNG starts with its 8-byte signature and the IHDR chunk, whose first
// fields are the width and height as big-endian 32-bit numbers.
bool readPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24];
    // The 24 bytes cover the signature (0 to 7), the chunk's length and type (8 to 15), then width
    // at 16 and height at 20. A shorter file fails the read and counts as unmeasured.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
        return false;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (head[i] != signature[i]) {
            return false;
        }
    }
    // Most significant byte first: the bytes 0, 0, 1, 64 give 1 * 256 + 64 = 320.
    auto number = [&](int at) {
        return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) |
                                head[at + 3]);
    };
    width = number(16);
    height = number(20);
    return width > 0 && height > 0;
}

// The drawn pixels of a picture, or an empty mask when it cannot be decoded.
std::vector<bool> readMask(const std::string& path, int width, int height) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        return {};
    }
    std::vector<bool> mask;
    // The decoded size must match the header's, since opaque() indexes the mask by the header's
    // width. Pixels of another depth leave the mask empty, because the loop below reads 32-bit
    // values.
    if (surface->w == width && surface->h == height && surface->format->BytesPerPixel == 4) {
        mask.resize(static_cast<size_t>(width) * height);
        SDL_LockSurface(surface);
        for (int y = 0; y < height; ++y) {
            // The pitch is a row's length in bytes and may include padding, so the row is found in
            // bytes before the cast.
            const Uint32* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
                mask[static_cast<size_t>(y) * width + x] = a >= 128;
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    return mask;
}

bool hasMask(const std::string& name) {
    return name.compare(0, 5, "gate ") == 0 || name.compare(0, 6, "truck ") == 0;
}

} // namespace

PictureSizes::PictureSizes(const std::string& root) {
    for (const tamo::ResourceEntry& entry : tamo::imageTable()) {
        // Recorded before measuring, so fileOf() can still name the file of a picture that has()
        // denies.
        files[entry.name] = entry.file;
        int width = 0;
        int height = 0;
        if (readPngSize(root + "/" + entry.file, width, height)) {
            sizes[entry.name] = Size{width, height};
            if (hasMask(entry.name)) {
                std::vector<bool> mask = readMask(root + "/" + entry.file, width, height);
                // An empty mask is not stored; opaque() then takes the whole box as drawn.
                if (!mask.empty()) {
                    masks[entry.name] = std::move(mask);
                }
            }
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

bool PictureSizes::opaque(const std::string& name, int x, int y) const {
    const Size s = get(name);
    // An unknown picture has size 0 × 0, so every point leaves here. For the rest this keeps the
    // index below within the mask.
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) {
        return false;
    }
    auto found = masks.find(name);
    if (found == masks.end()) {
        return true;
    }
    return found->second[static_cast<size_t>(y) * s.width + x];
}

void PictureSizes::set(const std::string& name, int width, int height) {
    sizes[name] = Size{width, height};
    // A mask left from the old size would be indexed with the new width, giving wrong pixels or
    // running past its end.
    masks.erase(name);
}
