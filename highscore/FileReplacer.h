#ifndef FILEREPLACER_H
#define FILEREPLACER_H

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

// Replaces a file's contents so that a reader only ever sees the old file or
// the complete new one: the contents go into a temporary file of a unique
// name beside the file, are flushed to the disk, get the old file's mode,
// owner and group, and only then are renamed over the old file. A crash, a
// full disk or a killed process part-way leaves the old file as it was.
//
// The file is kept as its owner set it up: a symbolic link is followed to
// the file it names, which is the one replaced, so the link stays a link;
// a file that can't be opened for writing, or is not a regular file, is
// never touched. Where no temporary file can be made beside it (a folder
// the saver may not write) but the file itself is writable, the contents
// are written into it in place instead, without the all-or-nothing promise.
// A file with several hard links is replaced like any other: this name gets
// the new contents and the other names keep the old ones, whole.
//
// Holds no lock: callers that can race each other serialise themselves
// (see FileLock). Needs no SDL.
class FileReplacer {
public:
    // The system call that writes into the open file; a test may hand in
    // one that fails part-way. Same contract as write(2).
    using WriteFunction = std::function<ssize_t(int fd, const void* data, size_t size)>;

    FileReplacer();
    explicit FileReplacer(WriteFunction write);
    virtual ~FileReplacer();

    // True when the file at path (or the file its links lead to) now holds
    // exactly the contents. On false no temporary file is left behind and
    // the file is untouched, except after a failed write in place, which can
    // leave it part new and part old. Empty contents make an empty file.
    bool replace(const std::string& path, const std::string& contents) const;

    // The file a save at path lands in: path with the symbolic links of its
    // last component followed, as far as they lead (a link to nothing gives
    // the place where the file would be created).
    static std::string resolveTarget(const std::string& path);

    // Temporary files for target are named this, then a unique suffix.
    static std::string temporaryPrefix(const std::string& target);

private:
    bool writeAll(int fd, const std::string& contents) const;
    bool writeInPlace(int fd, const std::string& contents) const;

    WriteFunction writeFunction;
};

#endif
