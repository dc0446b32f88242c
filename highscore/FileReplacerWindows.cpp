// SPDX-License-Identifier: MIT
// FileReplacer on Windows. The same promises as on POSIX systems, by
// Windows' own means: the new contents go into a fresh temporary file
// beside the table, are flushed to the disk and closed, and only then does
// MoveFileExW put the file in the table's place, replacing the old one and
// writing the move through. No handle on the table itself is open at that
// moment: Windows refuses to replace a file its own saver holds open. A
// read-only file (the attribute Windows has for "do not touch") or a folder
// is refused. Windows gives a player no links to plant and no FIFOs, and
// the table lives in the player's own folder: the links and owners the
// POSIX replacer looks at do not arise.
#include "FileReplacer.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <random>
#include <sys/stat.h>
#include <utility>
#include <windows.h>

namespace {

const int TEMPORARY_ATTEMPTS = 100;
const size_t SUFFIX_LENGTH = 8;
// A reader of another game may hold the old file for a moment (one that did
// not share it for deleting): the move is tried again for about a second.
const int MOVE_ATTEMPTS = 100;
const DWORD MOVE_PAUSE_MILLIS = 10;

std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

bool isSuffixLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

void failWith(DWORD error) {
    errno = tamo::FileDescriptor::errnoOf(error);
}

// What is at path: no file, a file (with its identity and attributes), or
// something no save may touch. Opened only to be looked at, sharing
// everything, and closed again at once.
enum Found { FOUND_NOTHING, FOUND_FILE, FOUND_ERROR };
Found lookAt(const std::wstring& path, FileIdentity& identity, DWORD& attributes) {
    identity = FileIdentity();
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        failWith(error);
        return error == ERROR_FILE_NOT_FOUND ? FOUND_NOTHING : FOUND_ERROR;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool known =
        GetFileInformationByHandle(handle, &info) != 0 && GetFileType(handle) == FILE_TYPE_DISK;
    if (known) {
        attributes = info.dwFileAttributes;
        identity = FileIdentity::ofHandle(handle);
    }
    CloseHandle(handle);
    if (!known) {
        errno = EIO;
        return FOUND_ERROR;
    }
    return FOUND_FILE;
}

FileIdentity identityAt(const std::wstring& path) {
    FileIdentity identity;
    DWORD attributes = 0;
    lookAt(path, identity, attributes);
    return identity;
}

tamo::FileDescriptor createTemporary(const std::string& target, std::string& name) {
    static std::mt19937 random(std::random_device{}() ^
                               static_cast<unsigned>(GetCurrentProcessId()));
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<size_t> pick(0, sizeof(letters) - 2);
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        name = FileReplacer::temporaryPrefix(target);
        for (size_t i = 0; i < SUFFIX_LENGTH; ++i) {
            name += letters[pick(random)];
        }
        const std::wstring wide = tamo::FileDescriptor::widePath(name);
        tamo::FileDescriptor fd(::_wopen(wide.c_str(),
                                         _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                         _S_IREAD | _S_IWRITE));
        if (fd.isOpen() || errno != EEXIST) {
            return fd;
        }
    }
    return tamo::FileDescriptor();
}

} // namespace

FileReplacer::FileReplacer()
    : writeFunction([](int fd, const void* data, size_t size) -> ssize_t {
          return ::_write(fd, data, size > 0x40000000u ? 0x40000000u : static_cast<unsigned>(size));
      }) {}

FileReplacer::FileReplacer(WriteFunction write) : writeFunction(std::move(write)) {}

FileReplacer::~FileReplacer() {}

std::string FileReplacer::temporaryPrefix(const std::string& target) {
    return target + ".tmp-";
}

std::string FileReplacer::resolveTarget(const std::string& path) {
    return path;
}

bool FileReplacer::resolveTrustedTarget(const std::string& path, std::string& target) {
    target = path;
    return true;
}

int FileReplacer::removeStaleTemporaries(const std::string& target) {
    const std::wstring folder = tamo::FileDescriptor::widePath(directoryOf(target));
    const std::string prefixUtf8 = temporaryPrefix(target).substr(
        target.find_last_of("/\\") == std::string::npos ? 0 : target.find_last_of("/\\") + 1);
    const std::wstring prefix = tamo::FileDescriptor::widePath(prefixUtf8);
    if (folder.empty() || prefix.empty()) {
        return 0;
    }
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((folder + L"\\" + prefix + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    FILETIME nowTime;
    GetSystemTimeAsFileTime(&nowTime);
    const uint64_t now =
        (static_cast<uint64_t>(nowTime.dwHighDateTime) << 32) | nowTime.dwLowDateTime;
    int removed = 0;
    do {
        const std::wstring name = entry.cFileName;
        if (name.size() != prefix.size() + SUFFIX_LENGTH ||
            name.compare(0, prefix.size(), prefix) != 0 ||
            (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
                0) {
            continue;
        }
        bool ours = true;
        for (size_t i = prefix.size(); i < name.size(); ++i) {
            ours = ours && isSuffixLetter(name[i]);
        }
        const uint64_t written =
            (static_cast<uint64_t>(entry.ftLastWriteTime.dwHighDateTime) << 32) |
            entry.ftLastWriteTime.dwLowDateTime;
        // Another game's save in progress is younger than a minute.
        if (!ours || now < written || (now - written) / 10000000u < STALE_SECONDS) {
            continue;
        }
        if (DeleteFileW((folder + L"\\" + name).c_str())) {
            ++removed;
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return removed;
}

bool FileReplacer::writeAll(int fd, const std::string& contents) const {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = writeFunction(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

bool FileReplacer::writeInPlace(int fd, const std::string& contents) const {
    // The room is taken before anything is written: growing the file first
    // fails on a full disk while the old table is still whole.
    struct _stat64 info;
    if (::_fstat64(fd, &info) != 0) {
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) < contents.size() &&
        ::_chsize_s(fd, static_cast<long long>(contents.size())) != 0) {
        return false;
    }
    if (::_lseeki64(fd, 0, SEEK_SET) != 0) {
        return false;
    }
    bool ok = writeAll(fd, contents);
    ok = ok && ::_chsize_s(fd, static_cast<long long>(contents.size())) == 0;
    ok = ok && ::_commit(fd) == 0;
    return ok;
}

FileReplacer::Outcome FileReplacer::finishInPlace(tamo::FileDescriptor targetFd,
                                                  const std::string& contents,
                                                  const FileIdentity* read) const {
    if (read != nullptr && FileIdentity::ofOpenFile(targetFd.get()) != *read) {
        return OUTCOME_CHANGED;
    }
    const bool ok = writeInPlace(targetFd.get(), contents);
    const bool closed = targetFd.close();
    return closed && ok ? OUTCOME_REPLACED : OUTCOME_FAILED;
}

bool FileReplacer::replace(const std::string& path, const std::string& contents) const {
    return save(path, contents, nullptr) == OUTCOME_REPLACED;
}

FileReplacer::Outcome FileReplacer::replaceIfUnchanged(const std::string& path,
                                                       const std::string& contents,
                                                       const FileIdentity& read) const {
    return save(path, contents, &read);
}

FileReplacer::Outcome FileReplacer::save(const std::string& path, const std::string& contents,
                                         const FileIdentity* read) const {
    std::string target;
    if (!resolveTrustedTarget(path, target)) {
        return OUTCOME_FAILED;
    }
    const std::wstring wideTarget = tamo::FileDescriptor::widePath(target);
    if (wideTarget.empty()) {
        errno = ENOENT;
        return OUTCOME_FAILED;
    }
    removeStaleTemporaries(target);

    FileIdentity old;
    DWORD attributes = 0;
    const Found found = lookAt(wideTarget, old, attributes);
    if (found == FOUND_ERROR) {
        return OUTCOME_FAILED;
    }
    const bool exists = found == FOUND_FILE;
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY |
                                 FILE_ATTRIBUTE_DEVICE)) != 0) {
        errno = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EISDIR : EACCES;
        return OUTCOME_FAILED;
    }
    if (read != nullptr && old != *read) {
        return OUTCOME_CHANGED;
    }

    std::string temporary;
    tamo::FileDescriptor fd = createTemporary(target, temporary);
    const std::wstring wideTemporary = tamo::FileDescriptor::widePath(temporary);
    if (!fd.isOpen()) {
        // Only a folder the saver may not write calls for the write in
        // place; a full disk fails the save and leaves the old file whole.
        if (!exists || errno != EACCES) {
            return OUTCOME_FAILED;
        }
        tamo::FileDescriptor targetFd(
            ::_wopen(wideTarget.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT));
        if (!targetFd.isOpen()) {
            return OUTCOME_FAILED;
        }
        return finishInPlace(std::move(targetFd), contents, read);
    }

    bool ok = writeAll(fd.get(), contents);
    // Without the flush the move can reach the disk before the data, and a
    // power cut would leave an empty file under the old name.
    ok = ok && ::_commit(fd.get()) == 0;
    ok = fd.close() && ok;
    // The last look, after all the slow work: a game that could not wait
    // for the lock may have saved meanwhile.
    Outcome outcome = ok ? OUTCOME_REPLACED : OUTCOME_FAILED;
    if (ok && read != nullptr && identityAt(wideTarget) != *read) {
        outcome = OUTCOME_CHANGED;
    }
    if (outcome != OUTCOME_REPLACED) {
        const int error = errno;
        DeleteFileW(wideTemporary.c_str());
        errno = error;
        return outcome;
    }
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(wideTemporary.c_str(), wideTarget.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return OUTCOME_REPLACED;
        }
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            attempt + 1 >= MOVE_ATTEMPTS) {
            DeleteFileW(wideTemporary.c_str());
            failWith(error);
            return OUTCOME_FAILED;
        }
        Sleep(MOVE_PAUSE_MILLIS);
    }
}
