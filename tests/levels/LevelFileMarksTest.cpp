// SPDX-License-Identifier: MIT
// What an editor can put into a level file that the game does not forgive:
// a UTF-8 byte-order mark before the first key, and a path that is a FIFO.
// The game still refuses such a level (keys are compared exactly); the
// checker says why.
#include "HangGuard.h"
#include "LevelChecker.h"
#include "PictureSizes.h"
#include "TestFiles.h"
#include "game/LevelReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string BOM = "\xEF\xBB\xBF";
const std::string BODY = "height=1\ncratespeed=150000\ncrateinterval=400\n"
                         "cratespertruck=6\namountoftrucks=1\ntiles=V.BBBJ\n";

std::string joined(const std::vector<std::string>& messages) {
    std::string all;
    for (const std::string& m : messages) {
        all += m + "\n";
    }
    return all;
}

TEST(LevelFileMarks, ByteOrderMarkBeforeAKeyIsNamedAsTheCause) {
    const PictureSizes pictures(".");
    const LevelChecker checker(pictures);
    const auto messages = checker.checkText("levels/9.lvl", BOM + "width=18\n" + BODY);
    ASSERT_EQ(messages.size(), 1u) << joined(messages);
    EXPECT_EQ(messages[0], "levels/9.lvl: the file starts with a UTF-8 byte-order mark (EF BB BF), "
                           "which the game reads as part of the first key, so \"width\" is lost; "
                           "save the file without it");

    // The game itself keeps comparing keys exactly: the width is lost and
    // the grid refused, as for a missing level.
    std::istringstream in(BOM + "width=18\n" + BODY);
    const LevelDescription level = readLevel(in);
    EXPECT_EQ(level.width, 0);
    EXPECT_TRUE(level.tiles.empty());
}

TEST(LevelFileMarks, ByteOrderMarkBeforeAnIgnoredKeyDoesNoHarm) {
    const PictureSizes pictures(".");
    const LevelChecker checker(pictures);
    const std::string text = BOM + "name=A first sort\nwidth=18\n" + BODY;
    for (const std::string& m : checker.checkText("t", text)) {
        EXPECT_EQ(m.find("byte-order mark"), std::string::npos) << m;
    }
    std::istringstream in(text);
    EXPECT_EQ(readLevel(in).tiles.size(), 18u);
}

TEST(LevelFileMarks, CheckerRefusesAFifoWithoutWaitingForAWriter) {
    HangGuard guard(60, "checking a FIFO as a level");
    std::string dirPattern = testfiles::temporaryPattern("cargotte-fifo");
    char* dir = dirPattern.data();
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string fifo = std::string(dir) + "/1.lvl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const PictureSizes pictures(".");
    const LevelChecker checker(pictures);
    const auto messages = checker.check(fifo);
    ASSERT_EQ(messages.size(), 1u) << joined(messages);
    EXPECT_NE(messages[0].find("cannot be read"), std::string::npos) << messages[0];
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

} // namespace
