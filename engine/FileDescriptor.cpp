// SPDX-License-Identifier: MIT
#include "FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/types.h>
#endif

namespace tamo {

#ifdef _WIN32

std::wstring FileDescriptor::widePath(const std::string& path) {
    if (path.empty()) {
        return std::wstring();
    }
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                           static_cast<int>(path.size()), nullptr, 0);
    if (length <= 0) {
        return std::wstring();
    }
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                        &wide[0], length);
    return wide;
}

int FileDescriptor::errnoOf(unsigned long error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    default:
        return EIO;
    }
}

FileDescriptor FileDescriptor::openForReading(const std::string& path) {
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        errno = ENOENT;
        return FileDescriptor();
    }
    // Shared for deleting too, so that a save may rename a new file over
    // one that is being read, as on POSIX systems. The handle is not
    // inherited by child processes.
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = errnoOf(GetLastError());
        return FileDescriptor();
    }
    // Binary: text mode would turn CR LF into LF and stop at a Ctrl-Z, and
    // every reader here wants the file's own bytes.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
    }
    return FileDescriptor(fd);
}

bool FileDescriptor::readAt(uint64_t offset, unsigned char* out, size_t size) const {
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    // A read with an offset of its own, as pread: the file position of the
    // descriptor is not what it reads from.
    size_t done = 0;
    while (done < size) {
        OVERLAPPED at = {};
        const uint64_t where = offset + done;
        at.Offset = static_cast<DWORD>(where & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(where >> 32);
        const size_t left = size - done;
        const DWORD want = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
        DWORD got = 0;
        if (!ReadFile(handle, out + done, want, &got, &at) || got == 0) {
            return false;
        }
        done += got;
    }
    return true;
}

#else

FileDescriptor FileDescriptor::openForReading(const std::string& path) {
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

bool FileDescriptor::readAt(uint64_t offset, unsigned char* out, size_t size) const {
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

#endif

} // namespace tamo
