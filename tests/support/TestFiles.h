// SPDX-License-Identifier: MIT
#ifndef TESTS_TESTFILES_H
#define TESTS_TESTFILES_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>
#ifdef _WIN32
#include <direct.h>

#include <cerrno>

// POSIX's mkdir, whose mode Windows has no use for, as the tests call it.
inline int mkdir(const char* path, int) {
    return ::_mkdir(path);
}
// Windows has no FIFOs: the tests that make one are left out of its runs
// (windows/cmake/WindowsTests.cmake), and this fails should one be run.
inline int mkfifo(const char*, int) {
    errno = ENOSYS;
    return -1;
}
// Nor links an ordinary user may make: the same.
inline int symlink(const char*, const char*) {
    errno = ENOSYS;
    return -1;
}
#endif

// Small files for tests: PNG pictures (stored, uncompressed deflate, so no
// library is needed to write them) and WAV sounds. Scratch folders are
// TemporaryDirectory's.
namespace testfiles {

// A pattern for mkdtemp or mkstemp: NAME-XXXXXX in the temporary directory
// the suite was given ($TMPDIR), else in /tmp.
inline std::string temporaryPattern(const std::string& name) {
    const char* base = getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/" + name + "-XXXXXX";
}

// False when the file could not be written whole.
inline bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.close();
    return !out.fail();
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

namespace detail {

inline uint32_t crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

inline void put32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        s += static_cast<char>((v >> shift) & 0xFF);
    }
}

inline void chunk(std::string& png, const char* type, const std::string& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    put32(png, crc32(body));
}

} // namespace detail

// An RGBA picture; pixels are 0xRRGGBBAA, row by row.
struct Picture {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    Picture(int w, int h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint32_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
};

// Writes a PNG, with an alpha channel (colour type 6) or without (type 2);
// false when the file could not be written whole.
inline bool writePng(const std::string& path, const Picture& picture, bool alpha) {
    const int channels = alpha ? 4 : 3;
    std::string raw;
    for (int y = 0; y < picture.height; ++y) {
        raw += '\0';
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.pixels[size_t(y) * picture.width + x];
            for (int c = 0; c < channels; ++c) {
                raw += static_cast<char>((p >> (24 - 8 * c)) & 0xFF);
            }
        }
    }
    std::string z = "\x78\x01";
    size_t pos = 0;
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    detail::put32(z, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    detail::put32(header, static_cast<uint32_t>(picture.width));
    detail::put32(header, static_cast<uint32_t>(picture.height));
    header += static_cast<char>(8);
    header += static_cast<char>(alpha ? 6 : 2);
    header += std::string("\0\0\0", 3);
    detail::chunk(png, "IHDR", header);
    detail::chunk(png, "IDAT", z);
    detail::chunk(png, "IEND", std::string());
    return writeFile(path, png);
}

// A black RGB PNG of any size in a small file: its pixels (and the filter
// byte of every row) are all zero, which deflate's fixed codes write as
// repeats of 258 bytes in 13 bits each. For pictures far larger on screen
// than on disk.
inline void writeBlackPng(const std::string& path, uint32_t width, uint32_t height) {
    const uint64_t rawBytes = uint64_t(height) * (1 + uint64_t(width) * 3);
    std::string z = "\x78\x01";
    uint32_t bits = 0;
    int used = 0;
    auto put = [&](uint32_t value, int count) { // deflate's order: low bit first
        for (int i = 0; i < count; ++i) {
            bits |= ((value >> i) & 1u) << used;
            if (++used == 8) {
                z += static_cast<char>(bits);
                bits = 0;
                used = 0;
            }
        }
    };
    auto code = [&](uint32_t value, int count) { // Huffman codes: high bit first
        for (int i = count - 1; i >= 0; --i) {
            put((value >> i) & 1u, 1);
        }
    };
    put(1, 1);     // the last block
    put(1, 2);     // fixed codes
    code(0x30, 8); // a literal 0
    uint64_t left = rawBytes - 1;
    for (; left >= 258; left -= 258) {
        code(0xC5, 8); // length 258
        code(0, 5);    // distance 1
    }
    for (; left > 0; --left) {
        code(0x30, 8);
    }
    code(0, 7); // end of block
    if (used > 0) {
        z += static_cast<char>(bits);
    }
    // Adler-32 of zeros: a stays 1, b grows by 1 per byte.
    detail::put32(z, static_cast<uint32_t>((rawBytes % 65521) << 16 | 1));

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    detail::put32(header, width);
    detail::put32(header, height);
    header += static_cast<char>(8);
    header += static_cast<char>(2);
    header += std::string("\0\0\0", 3);
    detail::chunk(png, "IHDR", header);
    detail::chunk(png, "IDAT", z);
    detail::chunk(png, "IEND", std::string());
    writeFile(path, png);
}

// A mono 16-bit WAV: a square wave of the given amplitude, or silence at 0.
inline void writeWav(const std::string& path, int samples, int rate = 22050, int amplitude = 1000) {
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    std::string data;
    for (int i = 0; i < samples; ++i) {
        le(data, static_cast<uint16_t>((i / 50) % 2 ? amplitude : -amplitude), 2);
    }
    std::string wav = "RIFF";
    le(wav, static_cast<uint32_t>(36 + data.size()), 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);
    le(wav, 1, 2);
    le(wav, static_cast<uint32_t>(rate), 4);
    le(wav, static_cast<uint32_t>(rate * 2), 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, static_cast<uint32_t>(data.size()), 4);
    writeFile(path, wav + data);
}

} // namespace testfiles

#endif
