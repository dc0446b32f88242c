#ifndef FILEREPLACER_H
#define FILEREPLACER_H

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

// Replaces a file's contents so that a reader only ever sees the old file or
// the complete new one: the contents go into path + ".tmp" beside it, are
// flushed to the disk, and only then renamed over the old file. A crash, a
// full disk or a killed process part-way leaves the old file as it was.
// Needs no SDL.
class FileReplacer {
public:
    // The system call that writes into the open temporary file; a test may
    // hand in one that fails part-way. Same contract as write(2).
    using WriteFunction = std::function<ssize_t(int fd, const void* data, size_t size)>;

    FileReplacer();
    explicit FileReplacer(WriteFunction write);
    virtual ~FileReplacer();

    // True when the file at path now holds exactly the contents. On false
    // the file at path is untouched and no temporary file is left behind.
    // Empty contents make an empty file.
    bool replace(const std::string& path, const std::string& contents) const;

    static std::string temporaryPath(const std::string& path);

private:
    bool writeAll(int fd, const std::string& contents) const;

    WriteFunction writeFunction;
};

#endif
