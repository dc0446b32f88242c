// SPDX-License-Identifier: MIT
// FileLock on Windows: LockFileEx on the lock file beside the table, which
// the lock's own handle holds until it is closed. Windows has no links a
// player can plant and no FIFOs; a lock file that is a folder is refused as
// the POSIX lock refuses anything but a regular file.
#include "FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

const int FileLock::DEFAULT_WAIT_MILLIS;
const int FileLock::LOCK_FILE_MODE;

namespace {

const DWORD POLL_MILLIS = 5;

tamo::FileDescriptor openLockFile(const std::string& path) {
    const std::wstring wide = tamo::FileDescriptor::widePath(path);
    if (wide.empty()) {
        errno = ENOENT;
        return tamo::FileDescriptor();
    }
    tamo::FileDescriptor fd(::_wopen(wide.c_str(), _O_RDONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                                     _S_IREAD | _S_IWRITE));
    struct _stat64 info;
    if (fd.isOpen() && (::_fstat64(fd.get(), &info) != 0 || (info.st_mode & _S_IFREG) == 0)) {
        fd.reset();
    }
    return fd;
}

} // namespace

FileLock::FileLock(const std::string& target, int waitMillis) : fd(openLockFile(lockPath(target))) {
    if (!fd.isOpen()) {
        return;
    }
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd.get()));
    // Polled rather than blocking, so that a process that keeps the lock
    // forever costs a pause, not the game.
    for (long waited = 0;; waited += POLL_MILLIS) {
        OVERLAPPED whole = {};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                       MAXDWORD, &whole)) {
            locked = true;
            return;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION || waited >= waitMillis) {
            return;
        }
        Sleep(POLL_MILLIS);
    }
}

FileLock::~FileLock() {}

bool FileLock::isLocked() const {
    return locked;
}

std::string FileLock::lockPath(const std::string& target) {
    return target + ".lock";
}
