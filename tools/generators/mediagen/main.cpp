// SPDX-License-Identifier: MIT
// cargotte-mediagen: draws the game's picture set.
//
//   cargotte-mediagen pictures <build dir>   media/*.png, icons/hicolor/... and web-icons/
//   cargotte-mediagen contact-sheet <build dir> <out.png>
//   cargotte-mediagen mock-board <build dir> <out.png>
//   cargotte-mediagen colour-check <build dir> <out.png>
//   cargotte-mediagen screen-preview <build dir> <out.png>
//   cargotte-mediagen switch-sheet <build dir> <out.png>
//   cargotte-mediagen play-sheet <out.png> <label> <shot.bmp> [<label> <shot.bmp> ...]
//   cargotte-mediagen icon <size> <out.png>  the desktop icon at one size
//
// The build directory is laid out like the game's working directory: the
// pictures go to <build dir>/media/, exactly at the paths of the resource
// table. The same sources always give the same files.

#include "Lettering.h"
#include "PictureSet.h"
#include "ReviewSheets.h"
#include "WebIcons.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#ifndef CARGOTTE_FONT
#error "CARGOTTE_FONT names the lettering's font file: the build finds it"
#endif

namespace {

void makeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            mkdir(path.substr(0, i).c_str(), 0755);
        }
    }
}

int usage() {
    std::fprintf(stderr, "usage: cargotte-mediagen pictures <build dir>\n"
                         "       cargotte-mediagen contact-sheet <build dir> <out.png>\n"
                         "       cargotte-mediagen mock-board <build dir> <out.png>\n"
                         "       cargotte-mediagen colour-check <build dir> <out.png>\n"
                         "       cargotte-mediagen screen-preview <build dir> <out.png>\n"
                         "       cargotte-mediagen switch-sheet <build dir> <out.png>\n"
                         "       cargotte-mediagen play-sheet <out.png> <label> <shot.bmp> ...\n"
                         "       cargotte-mediagen icon <size> <out.png>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage();
    }
    std::string command = argv[1], root = argv[2];
    try {
        Lettering letters(CARGOTTE_FONT);
        if (command == "pictures") {
            makeDirs(root + "/media");
            PictureSet set(letters);
            set.writeTable(root);
            for (int size : {16, 32, 48, 64, 128, 256}) {
                std::string n = std::to_string(size);
                std::string dir = root + "/icons/hicolor/" + n + "x" + n + "/apps";
                makeDirs(dir);
                if (!set.icon(size)->save(dir + "/cargotte.png", false)) {
                    throw std::runtime_error("cannot write icon " + dir);
                }
            }
            WebIcons(set).write(root);
            return 0;
        }
        if (argc < 4) {
            return usage();
        }
        if (command == "icon") {
            // The window's icon is built into the game from this.
            int size = std::stoi(root);
            if (size < 16 || size > 256) {
                return usage();
            }
            PictureSet set(letters);
            if (!set.icon(size)->save(argv[3], false)) {
                throw std::runtime_error(std::string("cannot write icon ") + argv[3]);
            }
            return 0;
        }
        ReviewSheets sheets(letters);
        if (command == "contact-sheet") {
            sheets.contactSheet(root, argv[3]);
            return 0;
        }
        if (command == "screen-preview") {
            sheets.screenPreview(root, argv[3]);
            return 0;
        }
        if (command == "colour-check") {
            sheets.colourCheck(root, argv[3]);
            return 0;
        }
        if (command == "switch-sheet") {
            sheets.switchSheet(root, argv[3]);
            return 0;
        }
        if (command == "play-sheet") {
            // Here the second word is the sheet, then labels and shots in pairs.
            if ((argc - 3) % 2 != 0) {
                return usage();
            }
            std::vector<std::pair<std::string, std::string>> shots;
            for (int i = 3; i + 1 < argc; i += 2) {
                shots.emplace_back(argv[i], argv[i + 1]);
            }
            sheets.playSheet(shots, root);
            return 0;
        }
        if (command == "mock-board") {
            sheets.mockBoard(root, argv[3]);
            return 0;
        }
        return usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cargotte-mediagen: %s\n", e.what());
        return 1;
    }
}
