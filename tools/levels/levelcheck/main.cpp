// SPDX-License-Identifier: MIT
#include "LevelChecker.h"
#include "PictureSizes.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

// cargotte-levelcheck [--root DIR] LEVEL...
// Checks each level file; DIR holds media/ for the picture sizes (default:
// the working directory). Prints one line per fault and exits with 1 when
// any level has one.
int main(int argc, char** argv) {
    std::string root = ".";
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            root = argv[++i];
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::cerr << "usage: cargotte-levelcheck [--root DIR] LEVEL...\n";
        return 2;
    }
    const PictureSizes pictures(root);
    const LevelChecker checker(pictures);
    int faults = 0;
    for (const std::string& file : files) {
        for (const std::string& message : checker.check(file)) {
            std::cout << message << "\n";
            ++faults;
        }
    }
    if (faults == 0) {
        std::cout << files.size() << " level(s) sound\n";
    }
    return faults == 0 ? 0 : 1;
}
