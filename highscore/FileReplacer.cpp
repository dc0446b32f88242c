#include "FileReplacer.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel itself follows before it gives up.
const int MAX_LINKS = 40;
const int TEMPORARY_ATTEMPTS = 100;

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a fresh file that nobody else can have prepared: O_EXCL and
// O_NOFOLLOW refuse anything already there, a planted link above all, and
// the random name can't be guessed in advance. Readable by the saver only
// until it gets its final mode. -1 when no file can be made there.
int createTemporary(const std::string& target, std::string& name) {
    static std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<size_t> pick(0, sizeof(letters) - 2);
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        name = FileReplacer::temporaryPrefix(target);
        for (int i = 0; i < 8; ++i) {
            name += letters[pick(random)];
        }
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

mode_t creationMode() {
    // The mode a plain open with O_CREAT would give: 0666 less the umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

FileReplacer::FileReplacer() : writeFunction(::write) {}

FileReplacer::FileReplacer(WriteFunction write) : writeFunction(std::move(write)) {}

FileReplacer::~FileReplacer() {}

std::string FileReplacer::temporaryPrefix(const std::string& target) {
    return target + ".tmp-";
}

std::string FileReplacer::resolveTarget(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < MAX_LINKS; ++hop) {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        char link[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), link, sizeof(link) - 1);
        if (length <= 0) {
            return current;
        }
        const std::string next(link, static_cast<size_t>(length));
        current = next[0] == '/' ? next : directoryOf(current) + "/" + next;
    }
    // A loop: the caller's O_NOFOLLOW open of the link then fails.
    return current;
}

bool FileReplacer::writeAll(int fd, const std::string& contents) const {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = writeFunction(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

bool FileReplacer::writeInPlace(int fd, const std::string& contents) const {
    // The room is taken before anything is written: on a full disk the old
    // table then stays whole instead of being overwritten part-way.
    const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(contents.size()));
    if (reserved == ENOSPC || reserved == EDQUOT || reserved == EFBIG) {
        return false;
    }
    // Written over the old bytes first and cut to length after, not
    // truncated first: an interruption then leaves the new lines followed by
    // old ones, never an empty table.
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        return false;
    }
    bool ok = writeAll(fd, contents);
    ok = ok && ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0;
    ok = ok && ::fsync(fd) == 0;
    return ok;
}

bool FileReplacer::replace(const std::string& path, const std::string& contents) const {
    const std::string target = resolveTarget(path);

    // A file its owner made read-only stays as it is, though the rename
    // below would not need to write it. O_NONBLOCK keeps a FIFO from
    // stalling the open; anything but a regular file is never written.
    struct stat old;
    const int targetFd =
        ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    const bool exists = targetFd >= 0;
    if (!exists && errno != ENOENT) {
        return false;
    }
    if (exists && (::fstat(targetFd, &old) != 0 || !S_ISREG(old.st_mode))) {
        ::close(targetFd);
        return false;
    }

    std::string temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) {
        // Only a folder the saver may not write calls for the write in
        // place; a full disk or a lack of descriptors fails the save and
        // leaves the old file whole.
        if (!exists || (errno != EACCES && errno != EPERM)) {
            if (exists) {
                ::close(targetFd);
            }
            return false;
        }
        const bool ok = writeInPlace(targetFd, contents);
        return ::close(targetFd) == 0 && ok;
    }

    bool ok = writeAll(fd, contents);
    if (exists) {
        // Owner and group first: a change of owner may clear mode bits. Only
        // root may give the file away; anyone may keep a group they are in.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
        ok = ok && ::fchmod(fd, old.st_mode & 07777) == 0;
        ::close(targetFd);
    } else {
        ok = ok && ::fchmod(fd, creationMode()) == 0;
    }
    // Without the sync the rename can reach the disk before the data, and a
    // power cut would leave an empty file under the old name.
    ok = ok && ::fsync(fd) == 0;
    // A close can report a write that failed late (network file systems).
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; the new file is complete either way.
    const int dirFd = ::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
