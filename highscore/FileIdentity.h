// SPDX-License-Identifier: MIT
#ifndef FILEIDENTITY_H
#define FILEIDENTITY_H

#include <sys/stat.h>
#include <sys/types.h>

// Which file a path named at one moment, and in what state: enough to tell
// later whether someone replaced or rewrote it meanwhile. A plain value.
// Needs no SDL.
class FileIdentity {
public:
    // No file at all.
    FileIdentity();
    explicit FileIdentity(const struct stat& info);
    virtual ~FileIdentity();

    bool exists() const;
    // Same file (device and inode), same size and same modification time;
    // two identities of no file are equal too.
    bool operator==(const FileIdentity& other) const;
    bool operator!=(const FileIdentity& other) const;

private:
    bool present;
    dev_t device;
    ino_t inode;
    off_t size;
    struct timespec modified;
};

#endif
