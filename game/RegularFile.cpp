// SPDX-License-Identifier: MIT
#include "game/RegularFile.h"

#include "FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

bool readRegularFile(const std::string& path, size_t maxBytes, std::string& text) {
    text.clear();
    // Opening without blocking: a FIFO would otherwise wait for a writer
    // before the type could even be looked at.
    const tamo::FileDescriptor fd = tamo::FileDescriptor::openForReading(path);
    if (!fd.isOpen()) {
        return false;
    }
    struct stat info;
    bool ok = fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode);
    char buffer[4096];
    while (ok && text.size() < maxBytes) {
        const size_t room = std::min(sizeof buffer, maxBytes - text.size());
        const ssize_t n = read(fd.get(), buffer, room);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ok = false;
        }
    }
    if (!ok) {
        text.clear();
    }
    return ok;
}
