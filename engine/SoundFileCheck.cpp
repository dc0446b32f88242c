#include "SoundFileCheck.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamo {

namespace {

// Reads exactly `size` bytes at `offset`; false on a short read.
bool readAt(int fd, uint64_t offset, unsigned char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

uint32_t little32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool riffSizesHold(int fd, uint64_t fileSize) {
    unsigned char head[12];
    if (fileSize < sizeof head || !readAt(fd, 0, head, sizeof head) ||
        std::memcmp(head, "RIFF", 4) != 0) {
        return true; // not a RIFF file: the mixer's other readers decide
    }
    if (std::memcmp(head + 8, "WAVE", 4) != 0) {
        return false;
    }
    const uint64_t riffSize = little32(head + 4);
    if (riffSize < 4 || 8 + riffSize > fileSize) {
        return false;
    }
    // 64-bit offsets: a 32-bit size near 4 GiB must not wrap around.
    const uint64_t end = 8 + riffSize;
    bool format = false;
    bool data = false;
    uint64_t at = 12;
    while (at + 8 <= end) {
        unsigned char header[8];
        if (!readAt(fd, at, header, sizeof header)) {
            return false;
        }
        const uint64_t size = little32(header + 4);
        if (at + 8 + size > end) {
            return false;
        }
        if (std::memcmp(header, "fmt ", 4) == 0) {
            format = format || size >= 16;
        } else if (std::memcmp(header, "data", 4) == 0) {
            data = true;
        }
        // The mixer's music reader skips no pad byte: after an odd chunk it
        // reads garbage and then looks for its data at the end of the file
        // for ever.
        if ((size & 1) != 0 && !(format && data)) {
            return false;
        }
        at += 8 + size + (size & 1);
    }
    return format && data;
}

} // namespace

bool isSoundFileSafe(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info;
    const bool safe = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      riffSizesHold(fd, static_cast<uint64_t>(info.st_size));
    close(fd);
    return safe;
}

} // namespace tamo
