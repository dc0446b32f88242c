// SPDX-License-Identifier: MIT
// Kills processes in the middle of saving the highscore table, over and
// over, and checks that "highscores.ksv" is then always one whole table,
// never a mix or a cut-off one, and that a reader at the same time never
// sees anything else either.
//
//   save_kill_harness DIRECTORY ROUNDS SAVERS [SEED]
//
// In each round SAVERS child processes (1 or 2) save two different tables
// in turn, the way the game replaces its file, while the parent reads the
// file again and again, until the parent kills them all with SIGKILL after a
// random time of up to a few saves. Every read, and the file after the
// kill, must hold exactly one of the two tables, byte for byte, and read
// back as the same entries. Names of many kilobytes make a save take long
// enough to be caught part-way. Status 0 when every round passed and both
// tables were seen after some kill (so the kills did land between and
// inside saves), 1 otherwise.

#include "highscore/FileReplacer.h"
#include "highscore/HighscoreFile.h"
#include "highscore/HighscoreTable.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const size_t NAME_BYTES = 64 * 1024;

void fillTable(HighscoreTable& table, char letter, int base) {
    for (int i = 0; i < 10; ++i) {
        std::string name(NAME_BYTES, static_cast<char>(letter + i));
        name.replace(0, 8, "PLAYER " + std::string(1, letter));
        table.add(HighscoreEntry(base - 100 * i, name));
    }
}

std::string readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What the game's reader makes of a file's text.
std::string asTheGameReadsIt(const std::string& text) {
    HighscoreTable table;
    std::istringstream in(text);
    table.read(in);
    return table.toText();
}

void describe(const std::string& found, const std::string& a, const std::string& b) {
    size_t sameA = 0;
    while (sameA < found.size() && sameA < a.size() && found[sameA] == a[sameA]) {
        ++sameA;
    }
    size_t sameB = 0;
    while (sameB < found.size() && sameB < b.size() && found[sameB] == b[sameB]) {
        ++sameB;
    }
    std::fprintf(stderr,
                 "  the file has %zu bytes (the tables %zu and %zu); it matches the old table "
                 "for %zu bytes and the new one for %zu\n",
                 found.size(), a.size(), b.size(), sameA, sameB);
}

// A killed saver leaves its temporary file behind; the rounds would fill
// the disk with them.
void removeTemporaries(const std::string& target) {
    const std::string prefix = FileReplacer::temporaryPrefix(target);
    DIR* dir = opendir(".");
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0) {
            stale.push_back(name);
        }
    }
    closedir(dir);
    for (const std::string& name : stale) {
        unlink(name.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: save_kill_harness DIRECTORY ROUNDS SAVERS [SEED]\n");
        return 2;
    }
    const int rounds = std::atoi(argv[2]);
    const int savers = std::atoi(argv[3]);
    const unsigned seed = argc == 5 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10))
                                    : static_cast<unsigned>(std::random_device()());
    if (rounds < 1 || savers < 1 || savers > 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "save_kill_harness: bad rounds, savers or directory %s\n", argv[1]);
        return 2;
    }
    const char* path = HighscoreTable::DEFAULT_PATH;

    HighscoreTable oldTable;
    HighscoreTable newTable;
    fillTable(oldTable, 'A', 9000);
    fillTable(newTable, 'a', 8950);
    const std::string oldText = oldTable.toText();
    const std::string newText = newTable.toText();
    const std::string oldRead = asTheGameReadsIt(oldText);
    const std::string newRead = asTheGameReadsIt(newText);
    const FileReplacer replacer;

    // How long one save takes here decides how long the children may live.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) {
        if (!replacer.replace(path, i % 2 == 0 ? newText : oldText)) {
            std::fprintf(stderr, "save_kill_harness: cannot save in %s\n", argv[1]);
            return 2;
        }
    }
    const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count() /
                            4;
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> lifetime(0, 4 * saveMicros + 200);

    int sawOld = 0;
    int sawNew = 0;
    long reads = 0;
    for (int round = 1; round <= rounds; ++round) {
        std::vector<pid_t> children;
        for (int k = 0; k < savers; ++k) {
            const pid_t child = fork();
            if (child < 0) {
                std::perror("fork");
                return 2;
            }
            if (child == 0) {
                // The two savers write the tables in opposite order. A save
                // that fails leaves the old file, which the reader accepts
                // as it accepts either table.
                for (;;) {
                    static_cast<void>(replacer.replace(path, k == 0 ? newText : oldText));
                    static_cast<void>(replacer.replace(path, k == 0 ? oldText : newText));
                }
            }
            children.push_back(child);
        }
        // Reads while they save, until the kill.
        const auto killAt =
            std::chrono::steady_clock::now() + std::chrono::microseconds(lifetime(random));
        do {
            const std::string seen = readAll(path);
            ++reads;
            if (seen != oldText && seen != newText) {
                std::fprintf(stderr, "FAIL: round %d (seed %u): a reader saw neither table\n",
                             round, seed);
                describe(seen, oldText, newText);
                return 1;
            }
        } while (std::chrono::steady_clock::now() < killAt);
        for (pid_t child : children) {
            kill(child, SIGKILL);
        }
        for (pid_t child : children) {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }
        removeTemporaries(FileReplacer::resolveTarget(path));

        const std::string found = readAll(path);
        HighscoreTable reread;
        const bool parsed = HighscoreFile(path).read(reread) == HighscoreFile::STATE_READ;
        if (found == oldText && parsed && reread.toText() == oldRead) {
            ++sawOld;
        } else if (found == newText && parsed && reread.toText() == newRead) {
            ++sawNew;
        } else {
            std::fprintf(stderr, "FAIL: round %d (seed %u): the file is neither table\n", round,
                         seed);
            describe(found, oldText, newText);
            return 1;
        }
    }
    std::printf("%d kills of %d saver(s) during saves of %zu-byte tables (one save takes %ld us, "
                "seed %u): old table %d times, new table %d times, never anything else, also "
                "not in %ld reads meanwhile\n",
                rounds, savers, oldText.size(), static_cast<long>(saveMicros), seed, sawOld, sawNew,
                reads);
    if (sawOld == 0 || sawNew == 0) {
        std::fprintf(stderr, "FAIL: the kills always left the same table, so they never fell "
                             "between two saves; the rounds prove nothing\n");
        return 1;
    }
    return 0;
}
