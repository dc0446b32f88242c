// SPDX-License-Identifier: MIT
#ifndef TAMO_FILEDESCRIPTOR_H
#define TAMO_FILEDESCRIPTOR_H

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace tamo {

// Owns one open POSIX file descriptor and closes it when it goes, on every
// way out of the code that opened it. -1 holds none. Moves, never copies.
// Needs no SDL.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over fd, which may be -1 (a failed open).
    explicit FileDescriptor(int fd) : fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    virtual ~FileDescriptor() { reset(); }

    bool isOpen() const { return fd >= 0; }
    // The descriptor, still owned here; -1 when none.
    int get() const { return fd; }
    // Gives the descriptor up without closing it.
    int release() {
        const int old = fd;
        fd = -1;
        return old;
    }
    // Closes the one held (if any) and holds fd instead.
    void reset(int newFd = -1) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = newFd;
    }
    // Reads exactly size bytes at offset, whatever the file position, short
    // reads taken again; false on an error or the end of the file first.
    [[nodiscard]] bool readAt(uint64_t offset, unsigned char* out, size_t size) const {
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
    // Closes now and tells whether that worked: after a write, close may be
    // the first to report that the data did not reach the disk. True when
    // none was held.
    [[nodiscard]] bool close() {
        const int old = release();
        return old < 0 || ::close(old) == 0;
    }

private:
    int fd = -1;
};

} // namespace tamo

#endif
