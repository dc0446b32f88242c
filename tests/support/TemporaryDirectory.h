// SPDX-License-Identifier: MIT
#ifndef TESTS_TEMPORARYDIRECTORY_H
#define TESTS_TEMPORARYDIRECTORY_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// A fresh empty directory under the system's temporary directory ($TMPDIR,
// else /tmp), named after what it is for and removed with everything in it
// when the object goes. The path is empty when no directory could be made;
// a test asserts that before using it.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& name = "cargotte") {
#ifdef _WIN32
        // No mkdtemp: a random name, made only if nothing has it yet.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
            const std::filesystem::path candidate =
                std::filesystem::temp_directory_path() / (name + "-" + std::to_string(random()));
            std::error_code failed;
            if (std::filesystem::create_directory(candidate, failed)) {
                path = candidate.generic_string();
            }
        }
#else
        std::string pattern =
            (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        path = mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
#endif
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        std::error_code ignored;
        if (path.empty()) {
            return;
        }
        // A test may have locked folders against writing; open them again,
        // or what is in them could not be removed.
        namespace fs = std::filesystem;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (fs::recursive_directory_iterator it(path, ignored), end; !ignored && it != end;
             it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const {
        return path + "/" + name;
    }
    // The names in the directory, sorted: shows what a save left behind.
    std::vector<std::string> names() const {
        return namesIn(path);
    }
    static std::vector<std::string> namesIn(const std::string& folder) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string path;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

#endif
