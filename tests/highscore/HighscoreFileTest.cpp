// SPDX-License-Identifier: MIT
// The highscore file through the real file system: saves that keep the file
// as its owner set it up, and files that other writers or a hostile hand
// put there. Cases about permissions run as an ordinary user (see
// PlayerProcess.h), so that they mean the same when the suite runs as root.
#include "highscore/HighscoreFile.h"
#include "PlayerProcess.h"
#include "TemporaryDirectory.h"
#include "highscore/FileLock.h"
#include "highscore/FileReplacer.h"
#include "highscore/HighscoreTable.h"
#include "highscore/SceneHighscore.h"

#include "Application.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string OLD_TABLE = "900=OLD ONE\n800=OLD TWO\n";
const std::string NEW_TABLE = "900=OLD ONE\n850=NEW\n800=OLD TWO\n";
const std::vector<HighscoreEntry> NEW_ENTRY = {HighscoreEntry(850, "NEW")};

struct stat statOf(const std::string& path) {
    struct stat info = {};
    ::lstat(path.c_str(), &info);
    return info;
}

mode_t modeOf(const std::string& path) {
    return statOf(path).st_mode & 07777;
}

// A scratch folder that the player owns and may write.
class HighscoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
        ASSERT_TRUE(player::own(dir.path));
        path = dir.file("highscores.ksv");
    }
    // The table as the player's own file with the given mode.
    void makeTable(mode_t mode, const std::string& text = OLD_TABLE) {
        writeBytes(path, text);
        ASSERT_TRUE(player::own(path));
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }

    TemporaryDirectory dir;
    std::string path;
};

} // namespace

TEST_F(HighscoreFileTest, SaveMergesTheNewResultIntoTheFile) {
    makeTable(0644);
    EXPECT_TRUE(HighscoreFile(path).insert(NEW_ENTRY));
    EXPECT_EQ(readBytes(path), NEW_TABLE);
    // Without a file the new result joins the defaults, as the game shows.
    fs::remove(path);
    EXPECT_TRUE(HighscoreFile(path).insert({HighscoreEntry(251, "NEW")}));
    HighscoreTable defaults;
    defaults.addDefaults();
    defaults.add(HighscoreEntry(251, "NEW"));
    EXPECT_EQ(readBytes(path), defaults.toText());
    // The lock file stays beside the table; no temporary file is left.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"highscores.ksv", "highscores.ksv.lock"}));
}

TEST_F(HighscoreFileTest, ReadOnlyTableIsLeftAsItIs) {
    // The control first: the same player saves a table they may write.
    makeTable(0644);
    EXPECT_EQ(player::run([&] { return HighscoreFile(path).insert(NEW_ENTRY) ? 0 : 1; }), 0);
    EXPECT_EQ(readBytes(path), NEW_TABLE);

    makeTable(0444);
    EXPECT_EQ(player::run([&] { return HighscoreFile(path).insert(NEW_ENTRY) ? 0 : 1; }), 1);
    EXPECT_EQ(readBytes(path), OLD_TABLE);
    EXPECT_EQ(modeOf(path), 0444u);
    EXPECT_EQ(statOf(path).st_uid, player::uid());

    // No write bit for anyone means "do not touch" to root as well, who
    // could open and replace it (consoles often run the game as root).
    for (mode_t mode : {mode_t(0444), mode_t(0400), mode_t(0555)}) {
        SCOPED_TRACE(mode);
        makeTable(mode);
        EXPECT_FALSE(HighscoreFile(path).insert(NEW_ENTRY));
        EXPECT_FALSE(FileReplacer().replace(path, "1=A\n"));
        EXPECT_EQ(readBytes(path), OLD_TABLE);
        EXPECT_EQ(modeOf(path), mode);
    }
}

TEST_F(HighscoreFileTest, WritableTableInAFolderThePlayerCannotWriteIsSavedInPlace) {
    const std::string locked = dir.file("locked");
    fs::create_directory(locked);
    path = locked + "/highscores.ksv";
    makeTable(0644, OLD_TABLE + "700=A LONGER OLD TABLE THAN THE NEW ONE\n600=X\n500=Y\n");
    // Root's folder for nobody; a folder without write permission for an
    // ordinary user.
    ASSERT_EQ(::chmod(locked.c_str(), player::testsRunAsRoot() ? 0755 : 0555), 0);
    const ino_t inode = statOf(path).st_ino;
    const int saved = player::run([&] {
        if (::access(locked.c_str(), W_OK) == 0) {
            return 2; // the set-up failed: the folder is writable
        }
        return HighscoreFile(path).insert({HighscoreEntry(1000, "TOP")}) ? 0 : 1;
    });
    EXPECT_EQ(saved, 0);
    const std::string expected =
        "1000=TOP\n" + OLD_TABLE + "700=A LONGER OLD TABLE THAN THE NEW ONE\n600=X\n500=Y\n";
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_EQ(statOf(path).st_ino, inode) << "written in place";
    EXPECT_EQ(modeOf(path), 0644u);

    // Shorter contents cut the file to their length; a write that fails
    // part-way is reported.
    const std::string shorter = "1=A\n";
    EXPECT_EQ(player::run([&] { return FileReplacer().replace(path, shorter) ? 0 : 1; }), 0);
    EXPECT_EQ(readBytes(path), shorter);
    FileReplacer full([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    EXPECT_EQ(player::run([&] { return full.replace(path, OLD_TABLE) ? 0 : 1; }), 1);

    // No room for the longer new table (a file size limit stands in for a
    // full disk): the save fails before it writes anything.
    EXPECT_EQ(player::run([&] { return FileReplacer().replace(path, shorter) ? 0 : 1; }), 0);
    const int limited = player::run([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {64, 64};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 2;
        }
        return FileReplacer().replace(path, std::string(100, '7') + "=TOO LONG\n") ? 0 : 1;
    });
    EXPECT_EQ(limited, 1);
    EXPECT_EQ(readBytes(path), shorter);
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"locked"});
    EXPECT_EQ(TemporaryDirectory::namesIn(locked), std::vector<std::string>{"highscores.ksv"});
}

TEST_F(HighscoreFileTest, NoTableAndAFolderThePlayerCannotWriteSavesNothing) {
    ASSERT_EQ(::chmod(dir.path.c_str(), 0555), 0);
    EXPECT_EQ(player::run([&] { return HighscoreFile(path).insert(NEW_ENTRY) ? 0 : 1; }), 1);
    EXPECT_TRUE(dir.names().empty());
}

TEST_F(HighscoreFileTest, SymbolicLinksAreFollowedAndStayLinks) {
    const std::string elsewhere = dir.file("elsewhere");
    fs::create_directory(elsewhere);
    const std::string target = elsewhere + "/table.ksv";
    writeBytes(target, OLD_TABLE);
    // A relative link to an absolute link to the table.
    fs::create_symlink(target, dir.file("middle"));
    fs::create_symlink("middle", path);
    EXPECT_EQ(FileReplacer::resolveTarget(path), target);

    HighscoreTable read;
    EXPECT_EQ(HighscoreFile(path).read(read), HighscoreFile::STATE_READ);
    EXPECT_EQ(read.toText(), OLD_TABLE);
    EXPECT_TRUE(HighscoreFile(path).insert(NEW_ENTRY));
    EXPECT_EQ(readBytes(target), NEW_TABLE);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), "middle");
    EXPECT_TRUE(fs::is_symlink(dir.file("middle")));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"elsewhere", "highscores.ksv", "middle"}));
    EXPECT_EQ(TemporaryDirectory::namesIn(elsewhere),
              (std::vector<std::string>{"table.ksv", "table.ksv.lock"}));

    // A link to nothing: the file it names is created.
    fs::remove(target);
    EXPECT_EQ(HighscoreFile(path).read(read), HighscoreFile::STATE_MISSING);
    EXPECT_TRUE(HighscoreFile(path).insert(NEW_ENTRY));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_NE(readBytes(target).find("850=NEW\n"), std::string::npos);

    // A loop of links is no file: never written.
    fs::remove(dir.file("middle"));
    fs::create_symlink("highscores.ksv", dir.file("middle"));
    EXPECT_EQ(HighscoreFile(path).read(read), HighscoreFile::STATE_UNREADABLE);
    EXPECT_FALSE(HighscoreFile(path).insert(NEW_ENTRY));
    EXPECT_FALSE(FileReplacer().replace(path, OLD_TABLE));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::is_symlink(dir.file("middle")));
}

TEST_F(HighscoreFileTest, ModeOwnerAndGroupOfTheTableAreKept) {
    makeTable(0640);
    EXPECT_EQ(player::run([&] { return HighscoreFile(path).insert(NEW_ENTRY) ? 0 : 1; }), 0);
    EXPECT_EQ(readBytes(path), NEW_TABLE);
    EXPECT_EQ(modeOf(path), 0640u);

    // Root saving the player's table leaves it the player's.
    makeTable(0600);
    EXPECT_TRUE(HighscoreFile(path).insert(NEW_ENTRY));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(statOf(path).st_uid, player::uid());
    EXPECT_EQ(statOf(path).st_gid, player::gid());

    // A new table gets what a plain create would give it.
    for (mode_t mask : {mode_t(022), mode_t(077)}) {
        fs::remove(path);
        const int result = player::run([&] {
            ::umask(mask);
            return HighscoreFile(path).insert(NEW_ENTRY) ? 0 : 1;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(modeOf(path), 0666u & ~mask);
        EXPECT_EQ(statOf(path).st_uid, player::uid());
    }
}

TEST_F(HighscoreFileTest, GroupThePlayerCannotKeepGetsNoMoreThanEveryoneElse) {
    if (!player::testsRunAsRoot()) {
        GTEST_SKIP() << "needs a second user to own the table";
    }
    // Root's table, its group root, which the player is not in; writable by
    // everyone. The player's new table is in the player's group, and that
    // group gets what everyone else got, not what root's group had.
    writeBytes(path, OLD_TABLE);
    ASSERT_EQ(::chmod(path.c_str(), 0676), 0);
    EXPECT_EQ(player::run([&] { return HighscoreFile(path).insert(NEW_ENTRY) ? 0 : 1; }), 0);
    EXPECT_EQ(readBytes(path), NEW_TABLE);
    EXPECT_EQ(statOf(path).st_uid, player::uid());
    EXPECT_EQ(statOf(path).st_gid, player::gid());
    EXPECT_EQ(modeOf(path), 0666u);
}

TEST_F(HighscoreFileTest, PlantedTemporaryFilesAreNeitherFollowedNorUsed) {
    TemporaryDirectory outside;
    const std::string victim = outside.file("victim");
    writeBytes(victim, "precious\n");
    writeBytes(path, OLD_TABLE);
    // The old fixed name, and the new prefix with a name of its own.
    fs::create_symlink(victim, path + ".tmp");
    fs::create_symlink(victim, FileReplacer::temporaryPrefix(path) + "planted");

    // While the new table is written, the file being written is a fresh one
    // beside the table, readable by its saver only.
    struct stat written = {};
    std::vector<std::string> during;
    FileReplacer watching([&](int fd, const void* data, size_t size) -> ssize_t {
        ::fstat(fd, &written);
        during = dir.names();
        return ::write(fd, data, size);
    });
    EXPECT_TRUE(HighscoreFile(path, watching).insert(NEW_ENTRY));
    EXPECT_EQ(readBytes(path), NEW_TABLE);
    EXPECT_EQ(readBytes(victim), "precious\n");
    EXPECT_TRUE(fs::is_symlink(path + ".tmp"));
    EXPECT_FALSE(fs::is_symlink(path));

    EXPECT_TRUE(S_ISREG(written.st_mode));
    EXPECT_EQ(written.st_mode & 0777, 0600u);
    EXPECT_EQ(written.st_nlink, 1u);
    // The file written is the table now. (Not compared with the folder's
    // device: on overlayfs a folder and its files report different ones.)
    EXPECT_EQ(written.st_dev, statOf(path).st_dev);
    EXPECT_EQ(written.st_ino, statOf(path).st_ino);
    const std::string prefix = "highscores.ksv.tmp-";
    int fresh = 0;
    for (const std::string& name : during) {
        if (name.compare(0, prefix.size(), prefix) == 0 && name != prefix + "planted") {
            ++fresh;
        }
    }
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(dir.names().size(), during.size() - 1) << "the temporary file is gone";
}

TEST_F(HighscoreFileTest, FifoCountsAsNoFileAndIsNeverWritten) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
    ASSERT_TRUE(player::own(path));
    // In a child: should anything block on the FIFO, it is stopped.
    const int result = player::run(
        [&] {
            HighscoreTable table;
            if (HighscoreFile(path).read(table) != HighscoreFile::STATE_NOT_A_FILE) {
                return 1;
            }
            if (HighscoreFile(path).insert(NEW_ENTRY) || FileReplacer().replace(path, "1=A\n")) {
                return 2;
            }
            return 0;
        },
        10);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(fs::is_fifo(path));

    // A directory where the file should be: the same.
    const std::string folder = dir.file("folder.ksv");
    fs::create_directory(folder);
    HighscoreTable table;
    EXPECT_EQ(HighscoreFile(folder).read(table), HighscoreFile::STATE_NOT_A_FILE);
    EXPECT_FALSE(HighscoreFile(folder).insert(NEW_ENTRY));
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(HighscoreFileTest, TableThePlayerCannotReadIsNeverReplaced) {
    // Writable but not readable is the sharp case: a save could replace it.
    for (mode_t mode : {mode_t(0), mode_t(0200)}) {
        SCOPED_TRACE(mode);
        makeTable(mode);
        const int result = player::run([&] {
            HighscoreTable table;
            if (HighscoreFile(path).read(table) != HighscoreFile::STATE_UNREADABLE ||
                !table.isEmpty()) {
                return 1;
            }
            return HighscoreFile(path).insert(NEW_ENTRY) ? 2 : 0;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(modeOf(path), mode);
        // Readable again for the check, when the tests are not run as root.
        ::chmod(path.c_str(), 0600);
        EXPECT_EQ(readBytes(path), OLD_TABLE);
    }
}

TEST_F(HighscoreFileTest, HugeFilesAreReadOnlyAsFarAsTheBound) {
    // 100 MB, all but the first lines a hole: costs no disk.
    const std::string line = "12345=ABCDEFGHIJ\n"; // 17 bytes
    std::string start;
    while (start.size() < 2 * HighscoreTable::MAX_READ_BYTES) {
        start += line;
    }
    writeBytes(path, start);
    ASSERT_EQ(::truncate(path.c_str(), 100 << 20), 0);
    HighscoreTable table;
    EXPECT_EQ(HighscoreFile(path).read(table), HighscoreFile::STATE_READ);
    // 3855 whole lines fill 65535 bytes; the line the bound cuts after its
    // first byte is left out.
    const size_t whole = HighscoreTable::MAX_READ_BYTES / line.size();
    ASSERT_EQ(table.getSize(), whole);
    for (const HighscoreEntry& entry : table.getEntries()) {
        ASSERT_EQ(entry.getName(), "ABCDEFGHIJ");
    }

    // A long name inside the bound comes back cut to the name's bound, and a
    // save writes it so.
    writeBytes(path, "500=" + std::string(60000, 'N') + "\n");
    table.clear();
    EXPECT_EQ(HighscoreFile(path).read(table), HighscoreFile::STATE_READ);
    ASSERT_EQ(table.getSize(), 1u);
    EXPECT_EQ(table.getEntries().front().getName(),
              std::string(HighscoreTable::MAX_NAME_BYTES, 'N'));
    EXPECT_TRUE(HighscoreFile(path).insert({HighscoreEntry(600, "ACE")}));
    EXPECT_EQ(readBytes(path),
              "600=ACE\n500=" + std::string(HighscoreTable::MAX_NAME_BYTES, 'N') + "\n");

    // A table of one line too long to read whole is still a table, not
    // someone's other file: a save replaces it, without the cut line.
    writeBytes(path, "500=" + std::string(100000, 'N') + "\n");
    table.clear();
    EXPECT_EQ(HighscoreFile(path).read(table), HighscoreFile::STATE_READ);
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(HighscoreFile(path).insert({HighscoreEntry(600, "ACE")}));
    EXPECT_EQ(readBytes(path), "600=ACE\n");

    // A table whose best line the bound cuts keeps it whole by saving
    // nothing of it: lines "N=nN" rising, the best one across the bound.
    std::string rising;
    for (int score = 1; rising.size() <= HighscoreTable::MAX_READ_BYTES; ++score) {
        rising += std::to_string(score) + "=n" + std::to_string(score) + "\n";
    }
    writeBytes(path, rising);
    EXPECT_TRUE(HighscoreFile(path).insert({HighscoreEntry(1, "LOW")}));
    std::istringstream saved(readBytes(path));
    for (std::string row; std::getline(saved, row);) {
        const size_t equals = row.find('=');
        ASSERT_EQ(row.substr(equals + 1), "n" + row.substr(0, equals)) << row;
    }
}

TEST_F(HighscoreFileTest, ATableSavedWithAByteOrderMarkKeepsItsBestEntry) {
    writeBytes(path, "\xEF\xBB\xBF"
                     "9000=BEST\n500=NEXT\n");
    EXPECT_TRUE(HighscoreFile(path).insert({HighscoreEntry(700, "NEW")}));
    EXPECT_EQ(readBytes(path), "9000=BEST\n700=NEW\n500=NEXT\n");
}

TEST_F(HighscoreFileTest, EveryNameTheGameWritesComesBackWhole) {
    // Fourteen letters and blanks, the most the keyboard types, in a full
    // table: written and read back unchanged.
    HighscoreTable table;
    for (int i = 0; i < 10; ++i) {
        table.add(HighscoreEntry(1000 - i, std::string(13, static_cast<char>('A' + i)) + " "));
    }
    writeBytes(path, table.toText());
    HighscoreTable again;
    EXPECT_EQ(HighscoreFile(path).read(again), HighscoreFile::STATE_READ);
    EXPECT_EQ(again.toText(), table.toText());
}

TEST_F(HighscoreFileTest, HardLinkedTableIsReplacedUnderThisNameOnly) {
    // Replacing keeps the table whole whatever happens; the price is that
    // the other name keeps the old table, also whole.
    writeBytes(path, OLD_TABLE);
    fs::create_hard_link(path, dir.file("other.ksv"));
    EXPECT_TRUE(HighscoreFile(path).insert(NEW_ENTRY));
    EXPECT_EQ(readBytes(path), NEW_TABLE);
    EXPECT_EQ(readBytes(dir.file("other.ksv")), OLD_TABLE);
    EXPECT_EQ(statOf(path).st_nlink, 1u);
}

TEST_F(HighscoreFileTest, LockIsHeldAcrossProcessesAndAHeldLockOnlyCostsAPause) {
    {
        FileLock held(path);
        ASSERT_TRUE(held.isLocked());
        // Another game gives up after its wait and saves all the same.
        EXPECT_EQ(player::run([&] {
                      FileLock other(path, 50);
                      if (other.isLocked()) {
                          return 1;
                      }
                      return HighscoreFile(path).insert(NEW_ENTRY) ? 0 : 2;
                  }),
                  0);
    }
    EXPECT_EQ(player::run([&] { return FileLock(path, 50).isLocked() ? 0 : 1; }), 0);
    EXPECT_NE(readBytes(path).find("850=NEW\n"), std::string::npos);
}

// A save that stalls under the lock for many frames (a loaded machine, a
// slow card) is waited out, not raced: a game that gave up after a few
// frames would save unserialised, and the moment between its last look and
// its rename is then open to the other's rename.
TEST_F(HighscoreFileTest, ASaveStalledUnderTheLockForManyFramesIsWaitedOut) {
    int holding[2];
    ASSERT_EQ(::pipe(holding), 0);
    const pid_t holder = player::start([&] {
        ::close(holding[0]);
        const FileLock held(path);
        (void)::write(holding[1], held.isLocked() ? "y" : "n", 1);
        const struct timespec stall = {0, 200 * 1000000L};
        ::nanosleep(&stall, nullptr);
        return 0;
    });
    ::close(holding[1]);
    char held = 0;
    (void)::read(holding[0], &held, 1);
    ::close(holding[0]);
    // A sibling, not a child of the holder, which would inherit its lock.
    const pid_t waiter = player::start([&] { return FileLock(path).isLocked() ? 0 : 1; });
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(player::finish(holder), 0);
    EXPECT_EQ(player::finish(waiter), 0);
}

// The scene's own operations: the table on screen was loaded before another
// game saved; the save keeps that game's result too.
TEST_F(HighscoreFileTest, SceneSaveKeepsWhatAnotherGameSavedMeanwhile) {
    auto* scene =
        dynamic_cast<SceneHighscore*>(tamo::Application::getInstance()->findScene("highscore"));
    ASSERT_NE(scene, nullptr);
    writeBytes(path, OLD_TABLE);
    scene->loadTable(path);
    HighscoreEntry* mine = scene->addEntry(HighscoreEntry(850, ""));
    EXPECT_TRUE(HighscoreFile(path).insert({HighscoreEntry(870, "OTHER GAME")}));
    mine->setName("MINE");
    EXPECT_TRUE(scene->saveTable(path));
    EXPECT_EQ(readBytes(path), "900=OLD ONE\n870=OTHER GAME\n850=MINE\n800=OLD TWO\n");

    // Unreadable when shown: the defaults, and the file is never replaced.
    makeTable(0200);
    const int result = player::run([&] {
        scene->loadTable(path);
        if (scene->getTable().getSize() != 10 ||
            scene->getTable().getEntries().front().getName() != "Your mom") {
            return 1;
        }
        scene->addEntry(HighscoreEntry(300, "LOST"));
        return scene->saveTable(path) ? 2 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(modeOf(path), 0200u);
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(readBytes(path), OLD_TABLE);
    scene->loadTable(path);
}

// Another game saves while this one is writing its table, without the lock:
// it gave up waiting while this one held it, or neither could use the lock
// file. Whatever the lock file is, both results are kept and the planted
// thing is left as it was.
TEST_F(HighscoreFileTest, AGameSavingMeanwhileKeepsItsResultWhateverTheLockFile) {
    const std::string lock = FileLock::lockPath(path);
    const std::string victim = dir.file("victim");
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::function<bool()> untouched;
        bool needsRoot;
    };
    const std::vector<Case> cases = {
        {"a lock file this game holds", [] {}, [] { return true; }, false},
        {"a link",
         [&] {
             writeBytes(victim, "precious\n");
             fs::create_symlink(victim, lock);
         },
         [&] { return fs::is_symlink(lock) && readBytes(victim) == "precious\n"; }, false},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0); },
         [&] { return fs::is_fifo(lock); }, false},
        {"a folder", [&] { fs::create_directory(lock); },
         [&] { return fs::is_directory(lock) && fs::is_empty(lock); }, false},
        // Made under umask 077 by another user: the player may not open it.
        {"another user's file of mode 0600",
         [&] {
             writeBytes(lock, "");
             ASSERT_EQ(::chmod(lock.c_str(), 0600), 0);
         },
         [&] { return fs::is_regular_file(lock) && modeOf(lock) == 0600; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !player::testsRunAsRoot()) {
            continue; // needs a second user
        }
        fs::remove_all(lock);
        fs::remove(victim);
        c.plant();
        makeTable(0644);
        const int result = player::run([&] {
            bool otherSaved = false;
            bool once = false;
            FileReplacer interrupted([&](int fd, const void* data, size_t size) -> ssize_t {
                if (!once) {
                    once = true;
                    otherSaved =
                        player::run([&] {
                            return HighscoreFile(path).insert({HighscoreEntry(870, "OTHER GAME")})
                                       ? 0
                                       : 1;
                        }) == 0;
                }
                return ::write(fd, data, size);
            });
            if (!HighscoreFile(path, interrupted).insert({HighscoreEntry(850, "MINE")})) {
                return 1;
            }
            return otherSaved ? 0 : 2;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(readBytes(path), "900=OLD ONE\n870=OTHER GAME\n850=MINE\n800=OLD TWO\n");
        EXPECT_TRUE(c.untouched());
    }
}

TEST_F(HighscoreFileTest, LockFileServesEveryPlayerWhateverTheUmask) {
    // The first game to save makes the lock file under a strict umask.
    const mode_t before = ::umask(077);
    const bool saved = HighscoreFile(path).insert(NEW_ENTRY).isSaved();
    ::umask(before);
    ASSERT_TRUE(saved);
    const std::string lock = FileLock::lockPath(path);
    EXPECT_EQ(modeOf(lock), static_cast<mode_t>(FileLock::LOCK_FILE_MODE));
    {
        // Held by that game, the player's game finds it taken (were it
        // unable to open it, it could not wait for the first game at all).
        FileLock held(path);
        ASSERT_TRUE(held.isLocked());
        EXPECT_EQ(player::run([&] { return FileLock(path, 20).isLocked() ? 1 : 0; }), 0);
    }
    EXPECT_EQ(player::run([&] { return FileLock(path, 20).isLocked() ? 0 : 1; }), 0);
}

TEST_F(HighscoreFileTest, AGameRunAsRootInAPlayersFolderLeavesNothingThePlayerCannotWrite) {
    if (!player::testsRunAsRoot()) {
        GTEST_SKIP() << "needs root to save in a folder of another user's";
    }
    // As `sudo make run` in the player's checkout: the first save of all
    // makes the table and the lock file there.
    EXPECT_TRUE(HighscoreFile(path).insert(NEW_ENTRY));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"highscores.ksv", "highscores.ksv.lock"}));
    for (const std::string& name : dir.names()) {
        EXPECT_EQ(statOf(dir.file(name)).st_uid, player::uid()) << name;
        EXPECT_EQ(statOf(dir.file(name)).st_gid, player::gid()) << name;
    }
    // The player's own game then saves as before, the lock taken at once.
    const HighscoreEntry later(30000, "LATER");
    EXPECT_EQ(player::run([&] {
                  const bool locked = FileLock(path, 0).isLocked();
                  return locked && HighscoreFile(path).insert({later}) ? 0 : 1;
              }),
              0);
    EXPECT_EQ(readBytes(path).find("30000=LATER\n"), 0u) << readBytes(path);

    // In root's own folder root's files stay root's.
    ASSERT_EQ(::lchown(dir.path.c_str(), 0, 0), 0);
    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_EQ(::unlink(FileLock::lockPath(path).c_str()), 0);
    EXPECT_TRUE(HighscoreFile(path).insert(NEW_ENTRY));
    EXPECT_EQ(statOf(path).st_uid, 0u);
    EXPECT_EQ(statOf(FileLock::lockPath(path)).st_uid, 0u);
}

TEST_F(HighscoreFileTest, ARenameTheSystemRefusesFailsTheSaveWithItsReason) {
    if (!player::testsRunAsRoot()) {
        GTEST_SKIP() << "needs root to bind-mount a table";
    }
    // A table bind-mounted over highscores.ksv, as a container's volume may
    // be: the rename over it fails with EBUSY, which is no reason to write in
    // place. The save fails, says why, and leaves the table whole. In a mount
    // namespace of a child's own, so that nothing outlives the test.
    makeTable(0644);
    const std::string mounted = dir.file("mounted.ksv");
    writeBytes(mounted, OLD_TABLE);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(mounted.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            ::_exit(77);
        }
        const SaveResult result = HighscoreFile(path).insert(NEW_ENTRY);
        const bool told = result.getReason().find(std::strerror(EBUSY)) != std::string::npos;
        ::_exit(result.isSaved() ? 1 : (told ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no mount namespace here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved through the mount; 2: no EBUSY in the reason";
    EXPECT_EQ(readBytes(path), OLD_TABLE);
    EXPECT_EQ(readBytes(mounted), OLD_TABLE);
}

TEST_F(HighscoreFileTest, WritableTableInAStickyFolderIsSavedInPlace) {
    if (!player::testsRunAsRoot()) {
        GTEST_SKIP() << "needs a second user to own the table";
    }
    // A shared folder like /tmp: everyone may write in it, but only a
    // file's owner may rename over the file. The table is root's, and
    // writable by all.
    const std::string shared = dir.file("shared");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    path = shared + "/highscores.ksv";
    writeBytes(path, OLD_TABLE);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const ino_t inode = statOf(path).st_ino;
    EXPECT_EQ(player::run([&] { return HighscoreFile(path).insert(NEW_ENTRY) ? 0 : 1; }), 0);
    EXPECT_EQ(readBytes(path), NEW_TABLE);
    EXPECT_EQ(statOf(path).st_ino, inode) << "written in place";
    EXPECT_EQ(statOf(path).st_uid, 0u);
    EXPECT_EQ(modeOf(path), 0666u);
    EXPECT_EQ(TemporaryDirectory::namesIn(shared),
              (std::vector<std::string>{"highscores.ksv", "highscores.ksv.lock"}));
}

// The player's table is a link into a folder others may write; what it
// leads to must be the player's (or root's), and a table.
TEST_F(HighscoreFileTest, LinksOnlyLeadASaveToThePlayersOwnTable) {
    const uid_t STRANGER = 4242;
    const std::string shared = dir.file("shared");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    const std::string profile = dir.file("profile");
    const std::string mine = dir.file("mine.ksv");
    const std::string theirs = shared + "/theirs.ksv";
    const std::string PROFILE = "export PATH=/usr/bin:/bin\nalias ll='ls -l'\n";
    struct Case {
        const char* what;
        // Makes path lead somewhere; returns the file that must stay as it is.
        std::function<std::string()> lay;
        bool needsRoot;
    };
    const std::vector<Case> cases = {
        {"a link of the player's to a file that holds no table",
         [&] {
             fs::create_symlink(profile, path);
             return profile;
         },
         false},
        {"a stranger's link in the shared folder, to the player's other file",
         [&] {
             fs::create_symlink(mine, shared + "/table.ksv");
             EXPECT_EQ(::lchown((shared + "/table.ksv").c_str(), STRANGER, STRANGER), 0);
             fs::create_symlink(shared + "/table.ksv", path);
             return mine;
         },
         true},
        {"a link of the player's to a stranger's table",
         [&] {
             writeBytes(theirs, OLD_TABLE);
             EXPECT_EQ(::chown(theirs.c_str(), STRANGER, STRANGER), 0);
             EXPECT_EQ(::chmod(theirs.c_str(), 0666), 0);
             fs::create_symlink(theirs, path);
             return theirs;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !player::testsRunAsRoot()) {
            continue; // needs a second user
        }
        fs::remove(path);
        fs::remove(shared + "/table.ksv");
        fs::remove(theirs);
        writeBytes(profile, PROFILE);
        writeBytes(mine, OLD_TABLE);
        ASSERT_TRUE(player::own(profile));
        ASSERT_TRUE(player::own(mine));
        const std::string kept = c.lay();
        ASSERT_TRUE(player::own(path));
        const std::string before = readBytes(kept);
        EXPECT_EQ(player::run([&] { return HighscoreFile(path).insert(NEW_ENTRY) ? 0 : 1; }), 1);
        if (c.needsRoot) {
            // Refused by whose the link or the file is, not by what it holds.
            EXPECT_EQ(player::run([&] { return FileReplacer().replace(path, "1=A\n") ? 0 : 1; }),
                      1);
        }
        EXPECT_EQ(readBytes(kept), before);
        EXPECT_TRUE(fs::is_symlink(path));
    }
    // The control: a link of the player's to the player's own table.
    fs::remove(path);
    fs::create_symlink(mine, path);
    ASSERT_TRUE(player::own(path));
    EXPECT_EQ(player::run([&] { return HighscoreFile(path).insert(NEW_ENTRY) ? 0 : 1; }), 0);
    EXPECT_EQ(readBytes(mine), NEW_TABLE);
}

TEST_F(HighscoreFileTest, NoLockFileIsMadeBesideWhatIsNoTable) {
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string folder = dir.file("folder");
    fs::create_directory(folder);
    for (const std::string& target : {fifo, folder}) {
        SCOPED_TRACE(target);
        fs::remove(path);
        fs::create_symlink(target, path);
        EXPECT_FALSE(HighscoreFile(path).insert(NEW_ENTRY));
        EXPECT_FALSE(fs::exists(FileLock::lockPath(target)));
    }
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"fifo", "folder", "highscores.ksv"}));
}

TEST_F(HighscoreFileTest, StaleTemporaryFilesOfKilledSavesAreRemoved) {
    makeTable(0644);
    const std::string prefix = FileReplacer::temporaryPrefix(path);
    const time_t old = std::time(nullptr) - 2 * FileReplacer::STALE_SECONDS;
    struct Case {
        std::string suffix;
        bool link;
        bool players;
        time_t modified;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"Ab3dE6gH", false, true, old, true},
        {"Fresh678", false, true, std::time(nullptr), false}, // a save in progress
        {"Ab-dE6gH", false, true, old, false},                // not the pattern
        {"short", false, true, old, false},
        {"LinkE6gH", true, true, old, false},
        {"RootE6gH", false, false, old, false}, // someone else's (when there is one)
    };
    for (const Case& c : cases) {
        const std::string name = prefix + c.suffix;
        if (c.link) {
            fs::create_symlink(path, name);
        } else {
            writeBytes(name, "12=HALF");
        }
        if (c.players) {
            ASSERT_TRUE(player::own(name));
        }
        const struct timespec times[2] = {{c.modified, 0}, {c.modified, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    EXPECT_EQ(player::run([&] { return HighscoreFile(path).insert(NEW_ENTRY) ? 0 : 1; }), 0);
    EXPECT_EQ(readBytes(path), NEW_TABLE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        if (!c.players && !player::testsRunAsRoot()) {
            continue; // the "someone else" is the player: needs a second user
        }
        EXPECT_EQ(!fs::exists(fs::symlink_status(prefix + c.suffix)), c.removed);
    }
}
