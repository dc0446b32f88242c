// SPDX-License-Identifier: MIT
// Two games saving into one folder at the same moment, in two processes,
// for a fixed number of rounds: every result each was told it saved must
// be in the file afterwards.
#include "TemporaryDirectory.h"
#include "highscore/HighscoreFile.h"
#include "highscore/HighscoreTable.h"

#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int ROUNDS = 40;
const int SAVES_PER_GAME = 4;
const std::string BASE = "2=BASE TWO\n1=BASE ONE\n";

std::string resultName(int game, int save) {
    return "GAME " + std::to_string(game) + " RESULT " + std::to_string(save);
}

// The two games of one round, started together through a pipe that both
// wait on; false when either failed to save.
bool runRound(const std::string& path) {
    int start[2];
    if (::pipe(start) != 0) {
        return false;
    }
    pid_t games[2];
    for (int game = 0; game < 2; ++game) {
        games[game] = ::fork();
        if (games[game] == 0) {
            ::close(start[1]);
            char go;
            (void)::read(start[0], &go, 1);
            bool saved = true;
            for (int save = 0; save < SAVES_PER_GAME; ++save) {
                // Each result beats everything before it, so all of them
                // fit in the ten places.
                const HighscoreEntry entry(100 + 10 * save + game, resultName(game, save));
                saved = HighscoreFile(path).insert({entry}) && saved;
            }
            ::_exit(saved ? 0 : 1);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    bool ok = true;
    for (pid_t game : games) {
        int status = 0;
        ok = game > 0 && ::waitpid(game, &status, 0) == game && WIFEXITED(status) &&
             WEXITSTATUS(status) == 0 && ok;
    }
    return ok;
}

} // namespace

TEST(HighscoreRace, TwoGamesSavingAtOnceBothKeepEveryResult) {
    TemporaryDirectory dir;
    const std::string path = dir.file("highscores.ksv");
    int lostRounds = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        writeBytes(path, BASE);
        ASSERT_TRUE(runRound(path)) << "round " << round;
        HighscoreTable table;
        ASSERT_EQ(HighscoreFile(path).read(table), HighscoreFile::STATE_READ);
        std::set<std::string> names;
        for (const HighscoreEntry& entry : table.getEntries()) {
            names.insert(entry.getName());
        }
        bool whole = table.getSize() == 2u + 2 * SAVES_PER_GAME;
        for (int game = 0; game < 2; ++game) {
            for (int save = 0; save < SAVES_PER_GAME; ++save) {
                whole = whole && names.count(resultName(game, save)) == 1;
            }
        }
        if (!whole) {
            ++lostRounds;
            ADD_FAILURE() << "round " << round << " kept only:\n" << table.toText();
        }
    }
    EXPECT_EQ(lostRounds, 0);
    // Whatever happened, nothing but the table and its lock is left.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"highscores.ksv", "highscores.ksv.lock"}));
}
