// SPDX-License-Identifier: MIT
#include "SoundFileCheck.h"

#include "FileDescriptor.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamo {

namespace {

uint32_t little32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t little16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool is(const unsigned char* id, const char* name) {
    return std::memcmp(id, name, 4) == 0;
}

// What a checked file holds: its PCM format and the size of its samples.
struct Layout {
    unsigned channels = 0;
    unsigned rate = 0;
    unsigned bytesPerSample = 0;
    uint64_t dataBytes = 0;
};

bool formatIsPlain(const unsigned char* fmt, Layout& layout) {
    const unsigned encoding = little16(fmt);
    layout.channels = little16(fmt + 2);
    layout.rate = little32(fmt + 4);
    const unsigned bits = little16(fmt + 14);
    layout.bytesPerSample = bits / 8;
    return encoding == 1 && (layout.channels == 1 || layout.channels == 2) &&
           (bits == 8 || bits == 16) && layout.rate >= MIN_SOUND_RATE &&
           layout.rate <= MAX_SOUND_RATE;
}

// Walks the file as the mixer's music reader does, chunk after chunk from
// the first, refusing every step it would take wrongly.
bool readLayout(const FileDescriptor& fd, uint64_t fileSize, Layout& layout) {
    unsigned char head[12];
    if (fileSize < sizeof head || !fd.readAt(0, head, sizeof head) || !is(head, "RIFF") ||
        !is(head + 8, "WAVE")) {
        return false;
    }
    const uint64_t riffSize = little32(head + 4);
    if (riffSize < 4 || 8 + riffSize > fileSize) {
        return false;
    }
    // 64-bit offsets: a 32-bit size near 4 GiB must not wrap around.
    const uint64_t end = 8 + riffSize;
    bool format = false;
    uint64_t at = 12;
    while (at + 8 <= end) {
        unsigned char header[8];
        if (!fd.readAt(at, header, sizeof header)) {
            return false;
        }
        const uint64_t size = little32(header + 4);
        if (at + 8 + size > end) {
            return false;
        }
        if (format && is(header, "data")) {
            layout.dataBytes = size;
            return true;
        }
        // Read whole by the mixer, which has no pad byte to skip: an odd
        // size puts its next read off the chunks (and then it looks for the
        // data at the end of the file for ever).
        if ((size & 1) != 0) {
            return false;
        }
        if (!format) {
            if (is(header, "fmt ")) {
                unsigned char fmt[16];
                if (size < sizeof fmt || !fd.readAt(at + 8, fmt, sizeof fmt) ||
                    !formatIsPlain(fmt, layout)) {
                    return false;
                }
                format = true;
            } else if (!(is(header, "fact") || is(header, "LIST")) || size == 0) {
                return false;
            }
        }
        at += 8 + size;
    }
    return false;
}

bool checkFile(const std::string& path, bool effect) {
    const FileDescriptor fd = FileDescriptor::openForReading(path);
    if (!fd.isOpen()) {
        return false;
    }
    struct stat info;
    Layout layout;
    bool safe = fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
                readLayout(fd, static_cast<uint64_t>(info.st_size), layout);
    if (safe && effect) {
        const double frames =
            static_cast<double>(layout.dataBytes) / (layout.channels * layout.bytesPerSample);
        safe = frames / layout.rate <= MAX_EFFECT_SECONDS;
    }
    return safe;
}

} // namespace

bool isSoundFileSafe(const std::string& path) {
    return checkFile(path, false);
}

bool isSoundEffectSafe(const std::string& path) {
    return checkFile(path, true);
}

} // namespace tamo
