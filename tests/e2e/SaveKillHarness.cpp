// Kills a process in the middle of saving the highscore table, over and
// over, and checks that "highscores.ksv" is then always one whole table,
// never a mix or a cut-off one.
//
//   save_kill_harness DIRECTORY ROUNDS [SEED]
//
// In each round a child process saves two different tables in turn, the way
// the game saves one, until the parent kills it with SIGKILL after a random
// time of up to a few saves. The file must then hold exactly one of the two
// tables, byte for byte, and read back into the same ten entries. Names of
// many kilobytes make a save take long enough to be caught part-way. Status
// 0 when every round passed and both tables were seen after some kill (so
// the kills did land between and inside saves), 1 otherwise.

#include "highscore/HighscoreTable.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: save_kill_harness DIRECTORY ROUNDS [SEED]\n");
        return 2;
    }
    const int rounds = std::atoi(argv[2]);
    const unsigned seed = argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))
                                    : static_cast<unsigned>(std::random_device()());
    if (rounds < 1 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "save_kill_harness: bad rounds or directory %s\n", argv[1]);
        return 2;
    }
    const char* path = HighscoreTable::DEFAULT_PATH;

    HighscoreTable oldTable;
    HighscoreTable newTable;
    fillTable(oldTable, 'A', 9000);
    fillTable(newTable, 'a', 8950);
    const std::string oldText = oldTable.toText();
    const std::string newText = newTable.toText();

    // How long one save takes here decides how long the child may live.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) {
        if (!(i % 2 == 0 ? newTable : oldTable).writeFile(path)) {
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
    for (int round = 1; round <= rounds; ++round) {
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            for (;;) {
                newTable.writeFile(path);
                oldTable.writeFile(path);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(lifetime(random)));
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }

        const std::string found = readAll(path);
        HighscoreTable reread;
        const bool parsed = reread.readFile(path) && reread.getSize() == 10;
        if (found == oldText && parsed && reread.toText() == oldText) {
            ++sawOld;
        } else if (found == newText && parsed && reread.toText() == newText) {
            ++sawNew;
        } else {
            std::fprintf(stderr, "FAIL: round %d (seed %u): the file is neither table\n", round,
                         seed);
            describe(found, oldText, newText);
            return 1;
        }
    }
    std::printf("%d kills during saves of %zu-byte tables (one save takes %ld us, seed %u): "
                "old table %d times, new table %d times, never anything else\n",
                rounds, oldText.size(), static_cast<long>(saveMicros), seed, sawOld, sawNew);
    if (sawOld == 0 || sawNew == 0) {
        std::fprintf(stderr, "FAIL: the kills always left the same table, so they never fell "
                             "between two saves; the rounds prove nothing\n");
        return 1;
    }
    return 0;
}
