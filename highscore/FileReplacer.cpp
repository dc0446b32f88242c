// SPDX-License-Identifier: MIT
#include "FileReplacer.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// As many links as the kernel itself follows before it gives up.
const int MAX_LINKS = 40;
const int TEMPORARY_ATTEMPTS = 100;
// Letters after the temporary prefix.
const size_t SUFFIX_LENGTH = 8;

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
// until it gets its final mode. None held when no file can be made there.
tamo::FileDescriptor createTemporary(const std::string& target, std::string& name) {
    static std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<size_t> pick(0, sizeof(letters) - 2);
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        name = FileReplacer::temporaryPrefix(target);
        for (size_t i = 0; i < SUFFIX_LENGTH; ++i) {
            name += letters[pick(random)];
        }
        tamo::FileDescriptor fd(
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.isOpen() || errno != EEXIST) {
            return fd;
        }
    }
    return tamo::FileDescriptor();
}

mode_t creationMode() {
    // The mode a plain open with O_CREAT would give: 0666 less the umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Someone whose links and files a save may follow into: the saver, or root,
// who could rearrange anything anyway.
bool trustedOwner(uid_t owner) {
    return owner == ::geteuid() || owner == 0;
}

bool isSuffixLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Follows the links of path's last component. With `trusting` false, a link
// or a linked-to file of anyone but the saver and root stops it: false.
bool followLinks(const std::string& path, bool trusting, std::string& target) {
    std::string current = path;
    bool followed = false;
    for (int hop = 0; hop < MAX_LINKS; ++hop) {
        target = current;
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0) {
            return true; // nothing there yet: the save creates it
        }
        if (!S_ISLNK(info.st_mode)) {
            return trusting || !followed || trustedOwner(info.st_uid);
        }
        if (!trusting && !trustedOwner(info.st_uid)) {
            return false;
        }
        char link[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), link, sizeof(link) - 1);
        if (length <= 0) {
            return true; // the caller's O_NOFOLLOW open of the link fails
        }
        const std::string next(link, static_cast<size_t>(length));
        current = next[0] == '/' ? next : directoryOf(current) + "/" + next;
        followed = true;
    }
    // A loop: the caller's O_NOFOLLOW open of the link then fails.
    target = current;
    return true;
}

FileIdentity identityAt(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? FileIdentity(info) : FileIdentity();
}

} // namespace

FileReplacer::FileReplacer() : writeFunction(::write) {}

FileReplacer::FileReplacer(WriteFunction write) : writeFunction(std::move(write)) {}

FileReplacer::~FileReplacer() {}

bool FileReplacer::giveToFolderOwner(int fd, const std::string& path) {
    struct stat folder;
    if (::geteuid() != 0 || ::stat(directoryOf(path).c_str(), &folder) != 0 || folder.st_uid == 0) {
        return true;
    }
    return ::fchown(fd, folder.st_uid, folder.st_gid) == 0;
}

std::string FileReplacer::temporaryPrefix(const std::string& target) {
    return target + ".tmp-";
}

std::string FileReplacer::resolveTarget(const std::string& path) {
    std::string target;
    followLinks(path, true, target);
    return target;
}

bool FileReplacer::resolveTrustedTarget(const std::string& path, std::string& target) {
    return followLinks(path, false, target);
}

int FileReplacer::removeStaleTemporaries(const std::string& target) {
    const std::string folder = directoryOf(target);
    const std::string prefix = temporaryPrefix(target).substr(target.rfind('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    const int dirFd = ::dirfd(dir);
    const time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + SUFFIX_LENGTH ||
            name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        bool ours = true;
        for (size_t i = prefix.size(); i < name.size(); ++i) {
            ours = ours && isSuffixLetter(name[i]);
        }
        struct stat info;
        // Another game's save in progress is younger than a minute; a link
        // or a file of someone else's is not ours to remove.
        if (!ours || ::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
            now - info.st_mtime < STALE_SECONDS) {
            continue;
        }
        if (::unlinkat(dirFd, name.c_str(), 0) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    return removed;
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
        errno = reserved;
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

FileReplacer::Outcome FileReplacer::finishInPlace(tamo::FileDescriptor targetFd,
                                                  const std::string& contents,
                                                  const FileIdentity* read) const {
    struct stat now;
    if (read != nullptr && (::fstat(targetFd.get(), &now) != 0 || FileIdentity(now) != *read)) {
        return OUTCOME_CHANGED;
    }
    const bool ok = writeInPlace(targetFd.get(), contents);
    const bool closed = targetFd.close();
    return closed && ok ? OUTCOME_REPLACED : OUTCOME_FAILED;
}

bool FileReplacer::replace(const std::string& path, const std::string& contents) const {
    return save(path, contents, nullptr) == OUTCOME_REPLACED;
}

FileReplacer::Outcome FileReplacer::replaceIfUnchanged(const std::string& path,
                                                       const std::string& contents,
                                                       const FileIdentity& read) const {
    return save(path, contents, &read);
}

FileReplacer::Outcome FileReplacer::save(const std::string& path, const std::string& contents,
                                         const FileIdentity* read) const {
    std::string target;
    if (!resolveTrustedTarget(path, target)) {
        errno = EPERM;
        return OUTCOME_FAILED;
    }
    removeStaleTemporaries(target);

    // O_NONBLOCK keeps a FIFO from stalling the open; anything but a
    // regular file is never written.
    struct stat old;
    tamo::FileDescriptor targetFd(
        ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    const bool exists = targetFd.isOpen();
    if (!exists && errno != ENOENT) {
        return OUTCOME_FAILED;
    }
    // A file with no write bit for anyone is its owner's "do not touch",
    // which holds for root too, though root may open it and the rename
    // below would not even need to.
    if (exists && (::fstat(targetFd.get(), &old) != 0 || !S_ISREG(old.st_mode) ||
                   (old.st_mode & 0222) == 0)) {
        errno = EACCES;
        return OUTCOME_FAILED;
    }
    if (read != nullptr && (exists ? FileIdentity(old) : FileIdentity()) != *read) {
        return OUTCOME_CHANGED;
    }

    std::string temporary;
    tamo::FileDescriptor fd = createTemporary(target, temporary);
    if (!fd.isOpen()) {
        // Only a folder the saver may not write calls for the write in
        // place; a full disk or a lack of descriptors fails the save and
        // leaves the old file whole.
        if (!exists || (errno != EACCES && errno != EPERM)) {
            return OUTCOME_FAILED;
        }
        return finishInPlace(std::move(targetFd), contents, read);
    }

    bool ok = writeAll(fd.get(), contents);
    if (exists) {
        // Owner and group first: a change of owner may clear mode bits. Only
        // root may give the file away; anyone may keep a group they are in.
        // Where even the group can't be kept, the new file has the saver's
        // group, which gets what everyone else gets: the rights meant for
        // the old group are not handed to another one.
        mode_t mode = old.st_mode & 07777;
        if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0 &&
            ::fchown(fd.get(), static_cast<uid_t>(-1), old.st_gid) != 0) {
            mode = (mode & ~static_cast<mode_t>(S_IRWXG | S_ISGID)) | (mode & S_IRWXO) << 3;
        }
        ok = ok && ::fchmod(fd.get(), mode) == 0;
    } else {
        ok = ok && giveToFolderOwner(fd.get(), target) && ::fchmod(fd.get(), creationMode()) == 0;
    }
    // Without the sync the rename can reach the disk before the data, and a
    // power cut would leave an empty file under the old name.
    ok = ok && ::fsync(fd.get()) == 0;
    // A close can report a write that failed late (network file systems).
    ok = fd.close() && ok;
    // The last look, after all the slow work: a game that could not wait
    // for the lock may have saved meanwhile, and its result must not be
    // renamed away.
    Outcome outcome = ok ? OUTCOME_REPLACED : OUTCOME_FAILED;
    if (ok && read != nullptr && identityAt(target) != *read) {
        outcome = OUTCOME_CHANGED;
    }
    if (outcome == OUTCOME_REPLACED && std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        // A sticky folder lets only the file's owner rename over it; whoever
        // may write the file may still write it in place.
        if (exists && (error == EPERM || error == EACCES)) {
            return finishInPlace(std::move(targetFd), contents, read);
        }
        outcome = OUTCOME_FAILED;
    } else if (outcome != OUTCOME_REPLACED) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
    }
    targetFd.reset();
    if (outcome != OUTCOME_REPLACED) {
        return outcome;
    }
    // Make the rename itself durable; the new file is complete either way.
    const tamo::FileDescriptor dirFd(
        ::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.isOpen()) {
        ::fsync(dirFd.get());
    }
    return OUTCOME_REPLACED;
}
