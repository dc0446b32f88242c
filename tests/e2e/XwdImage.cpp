// SPDX-License-Identifier: MIT
#include "XwdImage.h"

#include <fstream>
#include <iterator>

namespace {

// The dump's header: 25 unsigned 32-bit fields, always most significant byte
// first, followed by the window's name.
enum HeaderField {
    // Each value is a field's index in the header, so its byte offset is four times that:
    // XWD_BYTES_PER_LINE starts at byte 48. XWD_FIELD_COUNT is the array length, giving 100 bytes
    // for the fixed part.
    XWD_HEADER_SIZE = 0,
    XWD_FILE_VERSION = 1,
    XWD_PIXMAP_FORMAT = 2,
    XWD_PIXMAP_WIDTH = 4,
    XWD_PIXMAP_HEIGHT = 5,
    XWD_BYTE_ORDER = 7,
    XWD_BITS_PER_PIXEL = 11,
    XWD_BYTES_PER_LINE = 12,
    XWD_VISUAL_CLASS = 13,
    XWD_RED_MASK = 14,
    XWD_GREEN_MASK = 15,
    XWD_BLUE_MASK = 16,
    XWD_COLOUR_COUNT = 19,
    XWD_FIELD_COUNT = 25
};

const uint32_t ZPIXMAP = 2;
const uint32_t TRUE_COLOR = 4;
const uint32_t DIRECT_COLOR = 5;
const size_t COLOUR_ENTRY_SIZE = 12;

// The caller must make sure that at + 3 lies inside data. Going through unsigned char matters
// where char is signed: a byte 0x80 would otherwise widen to 0xFFFFFF80 and spoil the higher bits.
uint32_t bigEndian32(const std::string& data, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(data[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(data[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(data[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(data[at + 3]));
}

// Scales the bits of a channel under its mask to 0..255.
uint32_t channel(uint32_t value, uint32_t mask) {
    // Without this exit the loop below would find no set bit and shift past the width of the type.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    // For mask 0xF800 shift is 11 and bits is 31, so a raw 16 becomes 16 * 255 / 31 = 131 and a
    // raw 31 becomes exactly 255.
    const uint32_t bits = mask >> shift;
    const uint32_t raw = (value & mask) >> shift;
    return bits == 255 ? raw : raw * 255 / bits;
}

} // namespace

XwdImage::XwdImage() : width(0), height(0) {}

XwdImage::~XwdImage() {}

// Drops what an earlier load left, so size and pixels stay in step, and returns false so that load
// can pass it straight on.
bool XwdImage::fail(const std::string& reason) {
    width = 0;
    height = 0;
    pixels.clear();
    error = reason;
    return false;
}

bool XwdImage::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fail("cannot open " + path);
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < XWD_FIELD_COUNT * 4) {
        return fail(path + " is too short for a window dump");
    }
    uint32_t header[XWD_FIELD_COUNT];
    for (int i = 0; i < XWD_FIELD_COUNT; ++i) {
        header[i] = bigEndian32(data, static_cast<size_t>(i) * 4);
    }
    if (header[XWD_FILE_VERSION] != 7 || header[XWD_PIXMAP_FORMAT] != ZPIXMAP) {
        return fail(path + " is not a version 7 ZPixmap window dump");
    }
    if (header[XWD_VISUAL_CLASS] != TRUE_COLOR && header[XWD_VISUAL_CLASS] != DIRECT_COLOR) {
        return fail(path + " is not a true-colour dump");
    }
    const uint32_t bitsPerPixel = header[XWD_BITS_PER_PIXEL];
    if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) {
        return fail(path + " has " + std::to_string(bitsPerPixel) + " bits per pixel");
    }
    const size_t bytesPerPixel = bitsPerPixel / 8;
    const size_t w = header[XWD_PIXMAP_WIDTH];
    const size_t h = header[XWD_PIXMAP_HEIGHT];
    const size_t stride = header[XWD_BYTES_PER_LINE];
    // The stated header size takes in the window's name, and the colour table follows it: size 107
    // with 256 colours puts the first pixel at 107 + 3072 = 3179.
    const size_t start = static_cast<size_t>(header[XWD_HEADER_SIZE]) +
                         static_cast<size_t>(header[XWD_COLOUR_COUNT]) * COLOUR_ENTRY_SIZE;
    // The order matters: w is at least 1 once stride is compared, so stride can't be zero in the
    // division, and start is checked before it is subtracted, so the difference can't wrap.
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || stride < w * bytesPerPixel ||
        start > data.size() || (data.size() - start) / stride < h) {
        return fail(path + " is cut short or has impossible sizes");
    }
    const bool mostSignificantFirst = header[XWD_BYTE_ORDER] != 0;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    pixels.assign(w * h, 0);
    for (size_t y = 0; y < h; ++y) {
        for (size_t x = 0; x < w; ++x) {
            // Rows advance by stride, not by w * bytesPerPixel, because they may end in padding.
            const size_t at = start + y * stride + x * bytesPerPixel;
            uint32_t value = 0;
            for (size_t b = 0; b < bytesPerPixel; ++b) {
                const uint32_t byte = static_cast<unsigned char>(data[at + b]);
                // The bytes 12 34 (hex) give 0x1234 when the most significant comes first, else
                // 0x3412.
                value |=
                    mostSignificantFirst ? byte << (8 * (bytesPerPixel - 1 - b)) : byte << (8 * b);
            }
            pixels[y * w + x] = (channel(value, header[XWD_RED_MASK]) << 16) |
                                (channel(value, header[XWD_GREEN_MASK]) << 8) |
                                channel(value, header[XWD_BLUE_MASK]);
        }
    }
    error.clear();
    return true;
}

// Does no range check, and after a failed load no coordinates are valid.
uint32_t XwdImage::getPixel(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}
