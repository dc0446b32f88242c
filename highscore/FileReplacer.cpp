#include "FileReplacer.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

FileReplacer::FileReplacer() : writeFunction(::write) {}

FileReplacer::FileReplacer(WriteFunction write) : writeFunction(std::move(write)) {}

FileReplacer::~FileReplacer() {}

std::string FileReplacer::temporaryPath(const std::string& path) {
    return path + ".tmp";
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

bool FileReplacer::replace(const std::string& path, const std::string& contents) const {
    const std::string temporary = temporaryPath(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, contents);
    // Without the sync the rename can reach the disk before the data, and a
    // power cut would leave an empty file under the old name.
    ok = ok && ::fsync(fd) == 0;
    // A close can report a write that failed late (network file systems).
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; the new file is complete either way.
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
