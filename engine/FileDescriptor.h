// SPDX-License-Identifier: MIT
#ifndef TAMO_FILEDESCRIPTOR_H
#define TAMO_FILEDESCRIPTOR_H

#include <cstddef>
#include <cstdint>
#include <string>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tamo {

// Owns one open POSIX file descriptor and closes it when it goes, on every
// way out of the code that opened it. -1 holds none. Moves, never copies.
// The one place where the engine opens and reads a file, so that what the
// platforms do differently (flags, binary mode, positioned reads, file
// names) stays here. Needs no SDL.
class FileDescriptor {
public:
    // The file at path (UTF-8) opened for reading, in binary mode, kept
    // from child processes; never waiting on a FIFO and never becoming a
    // controlling terminal where the system has those. None held on a
    // failure, with errno telling why.
    static FileDescriptor openForReading(const std::string& path);
#ifdef _WIN32
    // path (UTF-8) as the system's wide file names; empty when it is not
    // valid UTF-8.
    static std::wstring widePath(const std::string& path);
    // The errno that tells the same as a Windows error code (GetLastError).
    static int errnoOf(unsigned long error);
#endif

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
    virtual ~FileDescriptor() {
        reset();
    }

    bool isOpen() const {
        return fd >= 0;
    }
    // The descriptor, still owned here; -1 when none.
    int get() const {
        return fd;
    }
    // Gives the descriptor up without closing it.
    int release() {
        const int old = fd;
        fd = -1;
        return old;
    }
    // Closes the one held (if any) and holds fd instead.
    void reset(int newFd = -1) {
        if (fd >= 0) {
            closeDescriptor(fd);
        }
        fd = newFd;
    }
    // Reads exactly size bytes at offset, whatever the file position, short
    // reads taken again; false on an error or the end of the file first.
    [[nodiscard]] bool readAt(uint64_t offset, unsigned char* out, size_t size) const;
    // Closes now and tells whether that worked: after a write, close may be
    // the first to report that the data did not reach the disk. True when
    // none was held.
    [[nodiscard]] bool close() {
        const int old = release();
        return old < 0 || closeDescriptor(old) == 0;
    }

private:
    static int closeDescriptor(int descriptor) {
#ifdef _WIN32
        return ::_close(descriptor);
#else
        return ::close(descriptor);
#endif
    }

    int fd = -1;
};

} // namespace tamo

#endif
