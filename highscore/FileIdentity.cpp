// SPDX-License-Identifier: MIT
#include "FileIdentity.h"

// Turns a file's stat data into a value and compares two such values, with `present` checked
// before the other fields.
FileIdentity::FileIdentity()
    : present(false), device(0), inode(0), size(0), modifiedSeconds(0), modifiedNanoseconds(0) {}

#ifndef _WIN32
// Windows: FileIdentityWindows.cpp.
FileIdentity::FileIdentity(const struct stat& info)
    : present(true), device(info.st_dev), inode(info.st_ino), size(info.st_size),
      modifiedSeconds(info.st_mtim.tv_sec), modifiedNanoseconds(info.st_mtim.tv_nsec) {}

FileIdentity FileIdentity::ofOpenFile(int fd) {
    struct stat info;
    // After a failed fstat `info` is unfilled, so it must not be read.
    return ::fstat(fd, &info) == 0 ? FileIdentity(info) : FileIdentity();
}
#endif

FileIdentity::~FileIdentity() {}

bool FileIdentity::exists() const {
    return present;
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    if (!present || !other.present) {
        // Reached with at least one side absent: absent against present gives false == true, so
        // unequal.
        return present == other.present;
    }
    // The nanoseconds can tell apart two same-size rewrites within one second.
    return device == other.device && inode == other.inode && size == other.size &&
           modifiedSeconds == other.modifiedSeconds &&
           modifiedNanoseconds == other.modifiedNanoseconds;
}

bool FileIdentity::operator!=(const FileIdentity& other) const {
    return !(*this == other);
}
