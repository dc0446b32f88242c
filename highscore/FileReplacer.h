// SPDX-License-Identifier: MIT
#ifndef FILEREPLACER_H
#define FILEREPLACER_H

#include "engine/FileDescriptor.h"

#include "FileIdentity.h"

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

// Replaces a file's contents so that a reader only ever sees the old file or
// the complete new one: the contents go into a temporary file of a unique
// name beside the file, are flushed to the disk, get the old file's mode
// (and its owner and group, as far as the saver may give them), and only
// then are renamed over the old file. A crash, a full disk or a killed
// process part-way leaves the old file as it was.
//
// The file is kept as its owner set it up: a symbolic link is followed to
// the file it names, which is the one replaced, so the link stays a link;
// but only links of the saver's own (or root's), to a file of the saver's
// own (or root's), are followed, so nobody else can choose which file a
// save lands in. A file with no write bit for anyone, one that can't be
// opened for writing, or one that is not a regular file is never touched,
// whoever saves. Where the file can't be replaced by a rename (a folder the
// saver may not write, a sticky folder, a file of someone else's) but the
// file itself is writable, the contents are written into it in place
// instead, without the all-or-nothing promise. A file with several hard
// links is replaced like any other: this name gets the new contents and the
// other names keep the old ones, whole.
//
// Holds no lock: callers that can race each other serialise themselves
// (see FileLock), and where they could not, say which file they read, so
// that a file replaced meanwhile is reported rather than overwritten. Each
// replace first removes the stale temporary files of earlier saves that
// were killed part-way. Needs no SDL.
class FileReplacer {
public:
    // The system call that writes into the open file; a test may hand in
    // one that fails part-way. Same contract as write(2).
    using WriteFunction = std::function<ssize_t(int fd, const void* data, size_t size)>;

    enum Outcome {
        OUTCOME_REPLACED,
        OUTCOME_FAILED,
        // The file is no longer the one the caller read: nothing was written.
        OUTCOME_CHANGED,
    };

    // A temporary file of ours older than this is a killed save's.
    static const int STALE_SECONDS = 60;

    FileReplacer();
    explicit FileReplacer(WriteFunction write);
    virtual ~FileReplacer();

    // True when the file at path (or the file its links lead to) now holds
    // exactly the contents. On false no temporary file is left behind and
    // the file is untouched, except after a failed write in place, which can
    // leave it part new and part old. Empty contents make an empty file.
    // On a failure errno tells why.
    [[nodiscard]] bool replace(const std::string& path, const std::string& contents) const;

    // The same, only while the file is still the one described by read (as
    // it was when its old contents were read): checked once more just
    // before the rename, after all the slow work.
    [[nodiscard]] Outcome replaceIfUnchanged(const std::string& path, const std::string& contents,
                                             const FileIdentity& read) const;

    // The file a save at path lands in: path with the symbolic links of its
    // last component followed, as far as they lead (a link to nothing gives
    // the place where the file would be created).
    static std::string resolveTarget(const std::string& path);

    // The same, but false when the way there passes a link that belongs to
    // someone other than the saver and root, or when a link leads to an
    // existing file of such a person: a save must not go there.
    static bool resolveTrustedTarget(const std::string& path, std::string& target);

    // As root, a file just made at path in a folder of another user's is
    // given to that user (and the folder's group): a game started as root
    // in someone's folder (sudo make run) must leave nothing there that the
    // owner cannot write. Anyone else's new files are theirs anyway. False
    // when the file could not be given away.
    [[nodiscard]] static bool giveToFolderOwner(int fd, const std::string& path);

    // Temporary files for target are named this, then a unique suffix.
    static std::string temporaryPrefix(const std::string& target);

    // Removes the temporary files that earlier saves of target left when
    // they were killed: names of the replacer's own pattern, regular files
    // of the saver's own, unchanged for STALE_SECONDS. Returns how many.
    static int removeStaleTemporaries(const std::string& target);

private:
    // read null: no check of what the file is.
    [[nodiscard]] Outcome save(const std::string& path, const std::string& contents,
                               const FileIdentity* read) const;
    // Writes into the open target, which it takes, and closes it.
    [[nodiscard]] Outcome finishInPlace(tamo::FileDescriptor targetFd, const std::string& contents,
                                        const FileIdentity* read) const;
    [[nodiscard]] bool writeAll(int fd, const std::string& contents) const;
    [[nodiscard]] bool writeInPlace(int fd, const std::string& contents) const;

    WriteFunction writeFunction;
};

#endif
