// SPDX-License-Identifier: MIT
#include "FileLock.h"

#include "FileReplacer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

const int FileLock::DEFAULT_WAIT_MILLIS;
const int FileLock::LOCK_FILE_MODE;

namespace {

const long POLL_MILLIS = 5;

// A regular file opened for reading, which is all that flock needs, so
// that a lock file made by one player can be locked by another. O_NOFOLLOW
// and O_NONBLOCK: a planted link or FIFO is refused, not followed or waited
// on. None held when it is not one.
tamo::FileDescriptor openRegular(const std::string& path, int flags) {
    tamo::FileDescriptor fd(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags,
               FileLock::LOCK_FILE_MODE));
    struct stat info;
    if (fd.isOpen() && (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))) {
        fd.reset();
    }
    return fd;
}

// The existing lock file, or a new one. Opened without O_CREAT first: in a
// sticky folder the kernel may refuse O_CREAT on another player's file even
// where a plain open is allowed.
tamo::FileDescriptor openLockFile(const std::string& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        tamo::FileDescriptor fd = openRegular(path, 0);
        if (fd.isOpen() || errno != ENOENT) {
            return fd;
        }
        fd = openRegular(path, O_CREAT | O_EXCL);
        if (fd.isOpen()) {
            // The umask would keep other players out of it (0600 under
            // 077), and each of them would then save unserialised. Should
            // the mode not take, the lock still serves this player, and the
            // others' saves still look before they replace.
            (void)FileReplacer::giveToFolderOwner(fd.get(), path);
            (void)::fchmod(fd.get(), FileLock::LOCK_FILE_MODE);
            return fd;
        }
        if (errno != EEXIST) {
            return tamo::FileDescriptor();
        }
        // Another game made it just now: open that one.
    }
    return tamo::FileDescriptor();
}

} // namespace

FileLock::FileLock(const std::string& target, int waitMillis) : fd(openLockFile(lockPath(target))) {
    if (!fd.isOpen()) {
        return;
    }
    // Polled rather than blocking, so that a process that keeps the lock
    // forever costs a pause, not the game.
    for (long waited = 0;; waited += POLL_MILLIS) {
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            locked = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return;
        }
        if (waited >= waitMillis) {
            return;
        }
        const struct timespec pause = {0, POLL_MILLIS * 1000000L};
        ::nanosleep(&pause, nullptr);
    }
}

FileLock::~FileLock() {}

bool FileLock::isLocked() const {
    return locked;
}

std::string FileLock::lockPath(const std::string& target) {
    return target + ".lock";
}
