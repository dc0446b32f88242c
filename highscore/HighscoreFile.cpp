// SPDX-License-Identifier: MIT
#include "HighscoreFile.h"

#include "FileIdentity.h"
#include "FileLock.h"
#include "engine/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32
// No symbolic links to look through there.
#define lstat stat
#endif

const int HighscoreFile::MAX_ATTEMPTS;

HighscoreFile::HighscoreFile(const std::string& path, const FileReplacer& replacer)
    : path(path), replacer(replacer) {}

HighscoreFile::~HighscoreFile() {}

const std::string& HighscoreFile::getPath() const {
    return path;
}

HighscoreFile::State HighscoreFile::read(HighscoreTable& table) const {
    FileIdentity ignored;
    return readFile(path, table, ignored);
}

HighscoreFile::State HighscoreFile::readFile(const std::string& file, HighscoreTable& table,
                                             FileIdentity& identity) {
    identity = FileIdentity();
    // Never waits for a FIFO's writer.
    const tamo::FileDescriptor fd = tamo::FileDescriptor::openForReading(file);
    if (!fd.isOpen()) {
        // A link to nothing is no file yet; a save creates what it names.
        return errno == ENOENT || errno == ENOTDIR ? STATE_MISSING : STATE_UNREADABLE;
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0) {
        return STATE_UNREADABLE;
    }
    if (!S_ISREG(info.st_mode)) {
        return STATE_NOT_A_FILE;
    }
    identity = FileIdentity::ofOpenFile(fd.get());
    // Past the bound the file counts as ended: a huge file costs no more
    // memory or time than a table anyone could have written.
    // The byte past the bound lets the table tell a line the bound cut.
    std::string text(HighscoreTable::MAX_READ_BYTES + 1, '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(fd.get(), &text[done], text.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return STATE_UNREADABLE;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    text.resize(done);
    std::istringstream in(text);
    // Text but not one line of a table: some other file, which a save must
    // not turn into a table. Blank lines alone are an empty table, and so is
    // a table whose one line is too long to keep.
    if (table.read(in) == 0 && text.find_first_not_of(" \t\n\v\f\r") != std::string::npos &&
        !HighscoreTable::startsWithEntry(text)) {
        return STATE_NOT_A_TABLE;
    }
    return STATE_READ;
}

SaveResult HighscoreFile::insert(const std::vector<HighscoreEntry>& entries) const {
    std::string target;
    if (!FileReplacer::resolveTrustedTarget(path, target)) {
        return SaveResult::failed(path + " is reached through another user's link");
    }
    // Looked at before any lock is taken: no lock file is made beside
    // something that is not a table's file, such as a device.
    struct stat info;
    if (::lstat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return SaveResult::failed(target + " is not a regular file");
    }
    const FileLock lock(target);
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        HighscoreTable now;
        FileIdentity identity;
        switch (readFile(target, now, identity)) {
        case STATE_READ:
            break;
        case STATE_MISSING:
            now.addDefaults();
            break;
        case STATE_UNREADABLE:
            return SaveResult::failed(target + " cannot be read: " + std::strerror(errno));
        case STATE_NOT_A_FILE:
            return SaveResult::failed(target + " is not a regular file");
        case STATE_NOT_A_TABLE:
            return SaveResult::failed(target + " holds no highscore table");
        }
        for (const HighscoreEntry& entry : entries) {
            now.add(entry);
        }
        // Changed since it was read: another game saved without the lock
        // (it could not open it, or gave up waiting). Merge into its table.
        switch (replacer.replaceIfUnchanged(target, now.toText(), identity)) {
        case FileReplacer::OUTCOME_REPLACED:
            return SaveResult::saved();
        case FileReplacer::OUTCOME_FAILED:
            return SaveResult::failed(target + " cannot be written: " + std::strerror(errno));
        case FileReplacer::OUTCOME_CHANGED:
            break;
        }
    }
    return SaveResult::failed(target + " kept changing while it was saved");
}
