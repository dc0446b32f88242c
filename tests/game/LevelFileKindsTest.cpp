// SPDX-License-Identifier: MIT
// A level path that is not a regular file once hung Play: a FIFO blocked
// the open until some writer came, a device such as /dev/zero never ended.
// Each is now a missing level, so the game ends as after its last level.
#include "GameFixture.h"
#include "HangGuard.h"
#include "TestFiles.h"
#include "game/LevelReader.h"
#include "game/RegularFile.h"

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const PATH = "levels/1.lvl";
const std::string SOUND_LEVEL = "width=18\nheight=1\namountoftrucks=1\ntiles=BBBJ\n";

class LevelFileKinds : public GameFixture {};

TEST_F(LevelFileKinds, AnythingButARegularFileIsAMissingLevel) {
    HangGuard guard(60, "reading a level that is not a regular file");
    struct Case {
        const char* what;
        bool (*make)();
    };
    static const Case cases[] = {
        {"a FIFO", [] { return mkfifo(PATH, 0600) == 0; }},
        {"a directory", [] { return mkdir(PATH, 0700) == 0; }},
        {"a link to an endless device", [] { return symlink("/dev/zero", PATH) == 0; }},
        {"a link to a FIFO",
         [] { return mkfifo("levels/pipe", 0600) == 0 && symlink("pipe", PATH) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("levels/pipe");
        std::remove(PATH);
        rmdir(PATH);
        ASSERT_TRUE(c.make());
        const LevelDescription level = readLevel(std::string(PATH));
        EXPECT_TRUE(level.tiles.empty());
        EXPECT_TRUE(level.colours.empty());
        std::string text = "left over";
        EXPECT_FALSE(readRegularFile(PATH, MAX_LEVEL_BYTES, text));
        EXPECT_TRUE(text.empty());
    }
}

TEST_F(LevelFileKinds, RegularFileIsReadThroughALinkAndWhole) {
    std::string body = SOUND_LEVEL;
    body += std::string(10000, '#') + "\n"; // longer than one read
    body += "cratespertruck=3";             // a last line without "\n"
    testfiles::writeFile("levels/real.lvl", body);
    ASSERT_EQ(symlink("real.lvl", PATH), 0);
    std::string text;
    ASSERT_TRUE(readRegularFile(PATH, MAX_LEVEL_BYTES, text));
    EXPECT_EQ(text, body);
    // The bound is the caller's, even inside one read.
    ASSERT_TRUE(readRegularFile(PATH, 5, text));
    EXPECT_EQ(text, body.substr(0, 5));
    const LevelDescription level = readLevel(std::string(PATH));
    EXPECT_EQ(level.tiles.size(), 18u);
    EXPECT_EQ(level.cratesPerTruck, 3);
    EXPECT_EQ(level.colours, std::vector<int>{0});
}

// A sparse level of 64 MB (a few KiB on disk) was read whole at Play, and
// one of 2 GiB ended the game in an allocation failure: only the first
// MAX_LEVEL_BYTES are read, and the file counts as ended there.
TEST_F(LevelFileKinds, HugeLevelIsReadOnlyAsFarAsTheBound) {
    std::string body = "width=18\nheight=1\ncratespertruck=3\ntiles=BBBJ\n";
    body += std::string(MAX_LEVEL_BYTES - body.size() - 5, '\n') + "amountoftrucks=7\n";
    testfiles::writeFile(PATH, body);
    ASSERT_EQ(truncate(PATH, off_t(64) << 20), 0);
    std::string text;
    ASSERT_TRUE(readRegularFile(PATH, MAX_LEVEL_BYTES, text));
    EXPECT_EQ(text.size(), MAX_LEVEL_BYTES);
    EXPECT_EQ(text, body.substr(0, MAX_LEVEL_BYTES));
    const LevelDescription level = readLevel(std::string(PATH));
    EXPECT_EQ(level.tiles.size(), 18u);
    EXPECT_EQ(level.cratesPerTruck, 3);
    // Its line crosses the bound: what is read of it ("amou") is no key.
    EXPECT_EQ(level.truckCount, 0);

    // A stream is read as far as the same bound.
    std::istringstream in(body + std::string(1 << 20, 'x') + "\ncratespertruck=9\n");
    EXPECT_EQ(readLevel(in).cratesPerTruck, 3);
}

TEST_F(LevelFileKinds, PlayOnAFifoEndsTheGameAtOnce) {
    HangGuard guard(60, "entering the game on a FIFO level");
    ASSERT_EQ(mkfifo(PATH, 0600), 0);
    SceneGame& g = play(1, 250);
    EXPECT_TRUE(g.getTiles().empty());
    const auto changes = SceneDriver::drain(tamo::CHANNEL_APPLICATION);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].getKind(), tamo::MESSAGE_CHANGE_SCENE);
    EXPECT_EQ(changes[0].getName(), "highscore");
    const auto scores = SceneDriver::drain(tamo::CHANNEL_HIGHSCORE);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].getValue(), 250);
}

} // namespace
