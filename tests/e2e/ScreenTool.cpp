// SPDX-License-Identifier: MIT
// Reads window dumps for the end-to-end scripts, so that they can wait for
// and compare what the game's window shows without any image package.
//
//   screen_tool hash DUMP SCALE [X Y W H]  fingerprint of the whole dump, or
//                                          of a rectangle in game pixels
//   screen_tool diff A B                   status 0 when both show the same
//   screen_tool colours DUMP               distinct colours, most common one
//   screen_tool pixel DUMP SCALE X Y       colour at a game pixel, RRGGBB
//   screen_tool png DUMP OUT               the dump as a PNG, for people
//
// Game pixels are window pixels divided by the window's scaling factor.
// Status 2 means the dump could not be read or the arguments are wrong.

#include "TestFiles.h"
#include "XwdImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: screen_tool hash|diff|colours|pixel|png ...\n");
    return 2;
}

bool load(XwdImage& image, const char* path) {
    if (!image.load(path)) {
        std::fprintf(stderr, "screen_tool: %s\n", image.getError().c_str());
        return false;
    }
    return true;
}

bool toInt(const char* text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < -100000 || parsed > 100000) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

int hash(int argc, char** argv) {
    XwdImage image;
    int scale = 0;
    if ((argc != 4 && argc != 8) || !toInt(argv[3], scale) || scale < 1 || !load(image, argv[2])) {
        return 2;
    }
    int x = 0, y = 0, w = image.getWidth() / scale, h = image.getHeight() / scale;
    if (argc == 8 &&
        (!toInt(argv[4], x) || !toInt(argv[5], y) || !toInt(argv[6], w) || !toInt(argv[7], h))) {
        return 2;
    }
    if (x < 0 || y < 0 || w < 1 || h < 1 || (x + w) * scale > image.getWidth() ||
        (y + h) * scale > image.getHeight()) {
        std::fprintf(stderr, "screen_tool: rectangle outside the %dx%d dump at scale %d\n",
                     image.getWidth(), image.getHeight(), scale);
        return 2;
    }
    uint64_t fingerprint = 1469598103934665603ull; // FNV-1a
    for (int py = y * scale; py < (y + h) * scale; ++py) {
        for (int px = x * scale; px < (x + w) * scale; ++px) {
            const uint32_t pixel = image.getPixel(px, py);
            for (int shift = 0; shift < 24; shift += 8) {
                fingerprint ^= (pixel >> shift) & 0xFFu;
                fingerprint *= 1099511628211ull;
            }
        }
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(fingerprint));
    return 0;
}

int diff(int argc, char** argv) {
    XwdImage a, b;
    if (argc != 4 || !load(a, argv[2]) || !load(b, argv[3])) {
        return 2;
    }
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) {
        std::printf("sizes differ: %dx%d and %dx%d\n", a.getWidth(), a.getHeight(), b.getWidth(),
                    b.getHeight());
        return 1;
    }
    long count = 0;
    int left = a.getWidth(), top = a.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < a.getHeight(); ++y) {
        for (int x = 0; x < a.getWidth(); ++x) {
            if (a.getPixel(x, y) != b.getPixel(x, y)) {
                ++count;
                left = x < left ? x : left;
                right = x > right ? x : right;
                top = y < top ? y : top;
                bottom = y > bottom ? y : bottom;
            }
        }
    }
    if (count == 0) {
        return 0;
    }
    std::printf("%ld pixels differ, within window pixels (%d,%d)-(%d,%d)\n", count, left, top,
                right, bottom);
    return 1;
}

int colours(int argc, char** argv) {
    XwdImage image;
    if (argc != 3 || !load(image, argv[2])) {
        return 2;
    }
    std::map<uint32_t, long> counts;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            ++counts[image.getPixel(x, y)];
        }
    }
    uint32_t common = 0;
    long best = -1;
    for (const auto& entry : counts) {
        if (entry.second > best) {
            best = entry.second;
            common = entry.first;
        }
    }
    std::printf("%zu %06x\n", counts.size(), common);
    return 0;
}

int pixel(int argc, char** argv) {
    XwdImage image;
    int scale = 0, x = 0, y = 0;
    if (argc != 6 || !toInt(argv[3], scale) || !toInt(argv[4], x) || !toInt(argv[5], y) ||
        scale < 1 || !load(image, argv[2])) {
        return 2;
    }
    if (x < 0 || y < 0 || x * scale >= image.getWidth() || y * scale >= image.getHeight()) {
        std::fprintf(stderr, "screen_tool: pixel outside the dump\n");
        return 2;
    }
    std::printf("%06x\n", image.getPixel(x * scale, y * scale));
    return 0;
}

int png(int argc, char** argv) {
    XwdImage image;
    if (argc != 4 || !load(image, argv[2])) {
        return 2;
    }
    testfiles::Picture picture(image.getWidth(), image.getHeight(), 0);
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            picture.at(x, y) = image.getPixel(x, y) << 8;
        }
    }
    return testfiles::writePng(argv[3], picture, false) ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    if (command == "hash") {
        return hash(argc, argv);
    }
    if (command == "diff") {
        return diff(argc, argv);
    }
    if (command == "colours") {
        return colours(argc, argv);
    }
    if (command == "pixel") {
        return pixel(argc, argv);
    }
    if (command == "png") {
        return png(argc, argv);
    }
    return usage();
}
