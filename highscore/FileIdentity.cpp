// SPDX-License-Identifier: MIT
#include "FileIdentity.h"

// Snapshots the stat fields that change when a file is replaced or rewritten, and compares them
// later; the presence flag decides whether those fields count at all.
FileIdentity::FileIdentity() : present(false), device(0), inode(0), size(0), modified{0, 0} {}

FileIdentity::FileIdentity(const struct stat& info)
    : present(true), device(info.st_dev), inode(info.st_ino), size(info.st_size),
      modified(info.st_mtim) {}

FileIdentity::~FileIdentity() {}

bool FileIdentity::exists() const {
    return present;
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    if (!present || !other.present) {
        return present == other.present;
    }
    // Nanoseconds can tell apart two same-size rewrites within one second, where the file system
    // records them.
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

bool FileIdentity::operator!=(const FileIdentity& other) const {
    return !(*this == other);
}
