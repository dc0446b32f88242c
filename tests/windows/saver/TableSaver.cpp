// SPDX-License-Identifier: MIT
// One game saving its results into a table, for the Windows test of games
// saving at once (tests/windows/savers.sh): each result a save of its own,
// through the game's own lock and replace.
//
//   table_saver TABLE NAME SCORE COUNT
//
// Saves COUNT results, NAME-1 to NAME-COUNT scoring SCORE + 1 upwards.
// Status 0 when every save reported success, 1 otherwise, 2 on wrong
// arguments.
#include "highscore/HighscoreFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: table_saver TABLE NAME SCORE COUNT\n");
        return 2;
    }
    const std::string table = argv[1];
    const std::string name = argv[2];
    const int score = std::atoi(argv[3]);
    const int count = std::atoi(argv[4]);
    if (count < 1) {
        return 2;
    }
    int failed = 0;
    for (int i = 1; i <= count; ++i) {
        if (!HighscoreFile(table).insert(
                {HighscoreEntry(score + i, name + "-" + std::to_string(i))})) {
            std::fprintf(stderr, "table_saver: save %d of %s failed\n", i, name.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
