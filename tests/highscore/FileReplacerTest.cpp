// SPDX-License-Identifier: MIT
#include "highscore/FileReplacer.h"
#include "TemporaryDirectory.h"
#include "highscore/HighscoreTable.h"
#include "highscore/SceneHighscore.h"

#include "Application.h"
#include "WithoutWindow.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const std::string OLD_TABLE = "900=OLD ONE\n800=OLD TWO\n";

// A writer that lets `budget` bytes through and then fails as a full disk.
FileReplacer::WriteFunction failingAfter(size_t budget) {
    auto left = std::make_shared<size_t>(budget);
    return [left](int fd, const void* data, size_t size) -> ssize_t {
        if (*left == 0) {
            errno = ENOSPC;
            return -1;
        }
        const size_t now = std::min(size, *left);
        *left -= now;
        return ::write(fd, data, now);
    };
}

} // namespace

TEST(FileReplacer, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TemporaryDirectory dir;
    const std::string path = dir.file("highscores.ksv");
    writeBytes(path, std::string(5000, 'x'));
    EXPECT_TRUE(FileReplacer().replace(path, "1=A\n"));
    EXPECT_EQ(readBytes(path), "1=A\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"highscores.ksv"});

    // A file left at the temporary place by an earlier crash, or by someone
    // else, is neither used nor touched.
    const std::string stale = FileReplacer::temporaryPrefix(path) + "stale";
    writeBytes(stale, std::string(100, 'y'));
    EXPECT_TRUE(FileReplacer().replace(path, "2=B\n"));
    EXPECT_EQ(readBytes(path), "2=B\n");
    EXPECT_EQ(readBytes(stale), std::string(100, 'y'));
}

TEST(FileReplacer, WriteFailingPartWayKeepsTheOldFileWhole) {
    TemporaryDirectory dir;
    const std::string path = dir.file("highscores.ksv");
    HighscoreTable table;
    table.addDefaults();
    const std::string newText = table.toText();
    for (size_t budget : {size_t(0), size_t(1), newText.size() / 2, newText.size() - 1}) {
        SCOPED_TRACE(budget);
        writeBytes(path, OLD_TABLE);
        EXPECT_FALSE(FileReplacer(failingAfter(budget)).replace(path, newText));
        EXPECT_EQ(readBytes(path), OLD_TABLE);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"highscores.ksv"});
    }
    // With the whole budget the same writer succeeds: the failures above
    // came from the cut, not from the seam.
    EXPECT_TRUE(FileReplacer(failingAfter(newText.size())).replace(path, newText));
    EXPECT_EQ(readBytes(path), newText);
}

TEST(FileReplacer, CarriesOnAfterShortWritesAndInterruptions) {
    TemporaryDirectory dir;
    const std::string path = dir.file("highscores.ksv");
    bool interrupted = false;
    FileReplacer trickle([&interrupted](int fd, const void* data, size_t) -> ssize_t {
        interrupted = !interrupted;
        if (interrupted) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, 1);
    });
    EXPECT_TRUE(trickle.replace(path, OLD_TABLE));
    EXPECT_EQ(readBytes(path), OLD_TABLE);
}

TEST(FileReplacer, WriterThatMakesNoProgressFailsInsteadOfSpinning) {
    TemporaryDirectory dir;
    const std::string path = dir.file("highscores.ksv");
    writeBytes(path, OLD_TABLE);
    FileReplacer stuck([](int, const void*, size_t) -> ssize_t { return 0; });
    EXPECT_FALSE(stuck.replace(path, "1=A\n"));
    EXPECT_EQ(readBytes(path), OLD_TABLE);
}

TEST(FileReplacer, UnwritablePlacesFailAndTouchNothing) {
    TemporaryDirectory dir;
    // No such directory: the temporary can't even be created.
    EXPECT_FALSE(FileReplacer().replace(dir.file("missing/highscores.ksv"), "1=A\n"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));

    // A directory where the file should be: never written.
    const std::string path = dir.file("highscores.ksv");
    std::filesystem::create_directory(path);
    EXPECT_FALSE(FileReplacer().replace(path, "1=A\n"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"highscores.ksv"});
}

// The scene's own table operations, called with no window open.
TEST(SceneHighscoreTable, LoadsAddsAndSavesWithoutAWindow) {
    auto* scene =
        dynamic_cast<SceneHighscore*>(tamo::Application::getInstance()->findScene("highscore"));
    ASSERT_NE(scene, nullptr);
    const WithoutWindow closed;
    ASSERT_FALSE(tamo::Application::getInstance()->getWindow().isOpen());

    TemporaryDirectory dir;
    const std::string path = dir.file("highscores.ksv");
    scene->loadTable(path);
    EXPECT_EQ(scene->getTable().getSize(), 10u);
    EXPECT_FALSE(std::filesystem::exists(path)) << "loading the defaults writes nothing";

    scene->addEntry(HighscoreEntry(300, "A=B"));
    EXPECT_TRUE(scene->saveTable(path));
    const std::string saved = readBytes(path);
    EXPECT_EQ(saved.substr(saved.rfind('\n', saved.size() - 2) + 1), "300=A=B\n");

    // Loading empties the table first, so a second load gives the file alone.
    scene->loadTable(path);
    scene->loadTable(path);
    EXPECT_EQ(scene->getTable().toText(), saved);
    EXPECT_EQ(SceneHighscore::formatScore(16250), "16.250");

    writeBytes(path, "");
    scene->loadTable(path);
    EXPECT_TRUE(scene->getTable().isEmpty());
}
