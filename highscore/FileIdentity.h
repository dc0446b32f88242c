// SPDX-License-Identifier: MIT
#ifndef FILEIDENTITY_H
#define FILEIDENTITY_H

#include <cstdint>
#include <sys/stat.h>
#include <sys/types.h>

// Which file a path named at one moment, and in what state: enough to tell
// later whether someone replaced or rewrote it meanwhile. A plain value.
// Needs no SDL.
class FileIdentity {
public:
    // No file at all.
    FileIdentity();
#ifdef _WIN32
    // Windows has no inode in its stat: the volume's serial number and the
    // file's index on it, as the open file's handle tells them.
    FileIdentity(uint64_t volume, uint64_t index, int64_t size, int64_t modifiedSeconds,
                 long modifiedNanoseconds);
    // The identity of the file an open handle (a HANDLE) stands for.
    static FileIdentity ofHandle(void* handle);
#else
    explicit FileIdentity(const struct stat& info);
#endif
    virtual ~FileIdentity();

    // The open file's identity; no file when the system can't tell it.
    static FileIdentity ofOpenFile(int fd);

    bool exists() const;
    // Same file (device and inode), same size and same modification time;
    // two identities of no file are equal too.
    bool operator==(const FileIdentity& other) const;
    bool operator!=(const FileIdentity& other) const;

private:
    bool present;
    uint64_t device;
    uint64_t inode;
    int64_t size;
    int64_t modifiedSeconds;
    long modifiedNanoseconds;
};

#endif
