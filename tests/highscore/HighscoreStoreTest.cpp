// SPDX-License-Identifier: MIT
// The highscore store's promises by plain file operations that every system
// the game runs on has, so that the same tests hold the POSIX store and the
// Windows one (built from the *Windows.cpp files) to them: a name is never
// lost, games saving at once keep every result, a failed save leaves the
// table as it was, a read-only table is refused, and the file is the same
// bytes everywhere.
#include "TemporaryDirectory.h"
#include "engine/FileDescriptor.h"
#include "highscore/FileReplacer.h"
#include "highscore/HighscoreFile.h"
#include "highscore/HighscoreTable.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool holds(const HighscoreTable& table, int score, const std::string& name) {
    for (const HighscoreEntry& entry : table.getEntries()) {
        if (entry.getScore() == score && entry.getName() == name) {
            return true;
        }
    }
    return false;
}

void readTable(const std::string& path, HighscoreTable& table) {
    EXPECT_EQ(HighscoreFile(path).read(table), HighscoreFile::STATE_READ) << path;
}

FileIdentity identityOf(const std::string& path) {
    const tamo::FileDescriptor fd = tamo::FileDescriptor::openForReading(path);
    EXPECT_TRUE(fd.isOpen()) << path;
    return FileIdentity::ofOpenFile(fd.get());
}

// What a save leaves in the folder: the table and its lock file, nothing
// half-written.
std::vector<std::string> tableAndLock() {
    return {"highscores.ksv", "highscores.ksv.lock"};
}

} // namespace

// Saving over a table that is already there, again and again: every save
// replaces it, none is refused as "changed by someone else".
TEST(HighscoreStore, everySaveOverAnExistingTableKeepsItsName) {
    TemporaryDirectory dir("cargotte-store");
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.file("highscores.ksv");
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Player" + std::to_string(i);
        ASSERT_TRUE(HighscoreFile(path).insert({HighscoreEntry(30000 + i, name)})) << name;
        HighscoreTable table;
        readTable(path, table);
        for (int j = 0; j <= i; ++j) {
            EXPECT_TRUE(holds(table, 30000 + j, "Player" + std::to_string(j)))
                << "after save " << i << ", Player" << j << " is lost";
        }
    }
    EXPECT_EQ(dir.names(), tableAndLock());
}

// The identity read with the table matches the file until someone else
// writes it: then, and only then, the replace is refused.
TEST(HighscoreStore, replaceIfUnchangedSeesOnlyRealChanges) {
    TemporaryDirectory dir("cargotte-store");
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.file("highscores.ksv");
    writeBytes(path, "100=First\n");
    const FileIdentity identity = identityOf(path);
    EXPECT_TRUE(identity.exists());
    EXPECT_EQ(identity, identityOf(path)) << "the same file, unchanged, is the same identity";
    const FileReplacer replacer;
    EXPECT_EQ(replacer.replaceIfUnchanged(path, "200=Second\n", identity),
              FileReplacer::OUTCOME_REPLACED);
    EXPECT_EQ(readBytes(path), "200=Second\n");

    // identity is now stale: the file was replaced since.
    EXPECT_EQ(replacer.replaceIfUnchanged(path, "300=Third\n", identity),
              FileReplacer::OUTCOME_CHANGED);
    EXPECT_EQ(readBytes(path), "200=Second\n");
    EXPECT_EQ(replacer.replaceIfUnchanged(path, "300=Third\n", FileIdentity()),
              FileReplacer::OUTCOME_CHANGED)
        << "a file that appeared since is a change too";
}

// Several games saving the same table at the same moment, each through its
// own lock and replace, keep every result.
TEST(HighscoreStore, gamesSavingAtOnceKeepEveryResult) {
    TemporaryDirectory dir("cargotte-store");
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.file("highscores.ksv");
    const int games = 4;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> players;
        std::vector<char> saved(games, 0);
        for (int g = 0; g < games; ++g) {
            players.emplace_back([&, g] {
                const std::string name = "R" + std::to_string(round) + "G" + std::to_string(g);
                saved[g] = HighscoreFile(path)
                               .insert({HighscoreEntry(40000 + round * 10 + g, name)})
                               .isSaved();
            });
        }
        for (std::thread& player : players) {
            player.join();
        }
        HighscoreTable table;
        readTable(path, table);
        for (int g = 0; g < games; ++g) {
            const std::string name = "R" + std::to_string(round) + "G" + std::to_string(g);
            EXPECT_TRUE(saved[g]) << name << "'s save failed";
            EXPECT_TRUE(holds(table, 40000 + round * 10 + g, name)) << name << " is lost";
        }
    }
    EXPECT_EQ(dir.names(), tableAndLock());
}

// A write that fails part-way (a full disk) fails the save and leaves the
// old table whole, with no temporary file beside it.
TEST(HighscoreStore, aFailedSaveLeavesTheTableAsItWas) {
    TemporaryDirectory dir("cargotte-store");
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.file("highscores.ksv");
    const std::string before = "25000=Kept\n250=Also kept\n";
    writeBytes(path, before);
    int calls = 0;
    const FileReplacer fullDisk([&calls](int fd, const void* data, size_t size) -> ssize_t {
        if (calls++ == 0) {
            return ::write(fd, data, size < 4 ? static_cast<unsigned>(size) : 4u);
        }
        errno = ENOSPC;
        return -1;
    });
    EXPECT_FALSE(HighscoreFile(path, fullDisk).insert({HighscoreEntry(99999, "Lost")}));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(dir.names(), tableAndLock());
}

// A table its owner made read-only is never written, and the save says so.
TEST(HighscoreStore, aReadOnlyTableIsRefused) {
    TemporaryDirectory dir("cargotte-store");
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.file("highscores.ksv");
    const std::string before = "25000=Kept\n";
    writeBytes(path, before);
    const fs::perms writable =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(path, writable, fs::perm_options::remove);
    EXPECT_FALSE(HighscoreFile(path).insert({HighscoreEntry(99999, "Refused")}));
    EXPECT_EQ(readBytes(path), before);
    // A read-only file can't be removed with its folder on Windows.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

// The file is the same bytes on every system: line feeds only, whatever the
// system's own line end, so a table copied between them reads as it was
// written.
TEST(HighscoreStore, theFileIsTheSameBytesEverywhere) {
    TemporaryDirectory dir("cargotte-store");
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.file("highscores.ksv");
    writeBytes(path, "2500=Carried\n1250=Over\n");
    ASSERT_TRUE(HighscoreFile(path).insert({HighscoreEntry(5000, "New")}));
    EXPECT_EQ(readBytes(path), "5000=New\n2500=Carried\n1250=Over\n");
}
