// SPDX-License-Identifier: MIT
#ifndef FILELOCK_H
#define FILELOCK_H

#include "engine/FileDescriptor.h"

#include <string>

// An advisory lock (flock) that serialises the games saving one file, held
// from construction to destruction. It is taken on a lock file beside the
// file (its name + ".lock"), which outlives every replace of the file
// itself, and which is made readable by everyone whatever the umask, so
// that every player who may save the file can lock it too. Never on the
// file itself, which the save replaces: the next saver would lock another
// file. A lock file that is a link, a FIFO, a folder or anything but a
// regular file is refused, not followed or waited on.
//
// Never waits for long: a lock still held by someone else after waitMillis
// is given up, and the caller goes on without it; isLocked tells. The
// default is a second: a save under the lock takes milliseconds, but a
// loaded machine or a slow card can stall the holder for many frames, and a
// save that gives up too soon races the holder's rename. Only a game that
// keeps the lock for good (a stopped process) costs the whole second. A save
// without the lock still keeps every result, by looking at the file again
// just before it replaces it (see HighscoreFile). Owns the descriptor it
// locks through. Needs no SDL.
class FileLock {
public:
    static const int DEFAULT_WAIT_MILLIS = 1000;
    // What a lock file this lock makes is given: flock needs only a
    // descriptor open for reading.
    static const int LOCK_FILE_MODE = 0644;

    explicit FileLock(const std::string& target, int waitMillis = DEFAULT_WAIT_MILLIS);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    virtual ~FileLock();

    bool isLocked() const;

    static std::string lockPath(const std::string& target);

private:
    tamo::FileDescriptor fd; // closing it releases the lock
    bool locked = false;
};

#endif
