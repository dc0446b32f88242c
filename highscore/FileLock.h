#ifndef FILELOCK_H
#define FILELOCK_H

#include <string>

// An advisory lock (flock) that serialises the games saving one file, held
// from construction to destruction. It is taken on a lock file beside the
// file (its name + ".lock"), which outlives every replace of the file
// itself. Where that lock file can't be made (a folder the saver may not
// write, where saves go into the file in place), the file itself is locked.
//
// Never waits for good: a lock still held by someone else after waitMillis
// is given up, and the caller goes on without it; isLocked tells. Owns the
// descriptor it locks through. Needs no SDL.
class FileLock {
public:
    static const int DEFAULT_WAIT_MILLIS = 3000;

    explicit FileLock(const std::string& target, int waitMillis = DEFAULT_WAIT_MILLIS);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    virtual ~FileLock();

    bool isLocked() const;

    static std::string lockPath(const std::string& target);

private:
    int fd;
    bool locked;
};

#endif
