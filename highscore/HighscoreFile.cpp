#include "HighscoreFile.h"

#include "FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

HighscoreFile::HighscoreFile(const std::string& path, const FileReplacer& replacer)
    : path(path), replacer(replacer) {}

HighscoreFile::~HighscoreFile() {}

const std::string& HighscoreFile::getPath() const {
    return path;
}

HighscoreFile::State HighscoreFile::read(HighscoreTable& table) const {
    // O_NONBLOCK: opening a FIFO for reading would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A link to nothing is no file yet; a save creates what it names.
        return errno == ENOENT || errno == ENOTDIR ? STATE_MISSING : STATE_UNREADABLE;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return STATE_UNREADABLE;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return STATE_NOT_A_FILE;
    }
    // Past the bound the file counts as ended: a huge file costs no more
    // memory or time than a table anyone could have written.
    std::string text(HighscoreTable::MAX_READ_BYTES, '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(fd, &text[done], text.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return STATE_UNREADABLE;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    text.resize(done);
    std::istringstream in(text);
    table.read(in);
    return STATE_READ;
}

bool HighscoreFile::insert(const std::vector<HighscoreEntry>& entries) const {
    FileLock lock(FileReplacer::resolveTarget(path));
    HighscoreTable now;
    switch (read(now)) {
    case STATE_READ:
        break;
    case STATE_MISSING:
        now.addDefaults();
        break;
    case STATE_UNREADABLE:
    case STATE_NOT_A_FILE:
        return false;
    }
    for (const HighscoreEntry& entry : entries) {
        now.add(entry);
    }
    return replacer.replace(path, now.toText());
}
