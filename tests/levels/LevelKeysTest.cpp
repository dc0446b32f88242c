// SPDX-License-Identifier: MIT
// The level keys against what uses them: every shipped level lists them in
// their order, the reader takes each one, and the fuzz dictionary offers
// each one (and no key that is not one).
#include "game/LevelKeys.h"
#include "game/LevelReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> keysOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
}

TEST(LevelKeys, ShippedLevelsListEveryKeyInOrder) {
    std::vector<std::string> expected = {LevelKeys::NAME};
    expected.insert(expected.end(), std::begin(LevelKeys::ALL), std::end(LevelKeys::ALL));
    int shipped = 0;
    for (int level = 1;; ++level) {
        const std::string path = "levels/" + std::to_string(level) + ".lvl";
        if (!std::ifstream(path)) {
            break;
        }
        ++shipped;
        EXPECT_EQ(keysOf(path), expected) << path;
    }
    EXPECT_GT(shipped, 0) << "no shipped level found from the build directory";
}

// A value under each key changes what is read; the same line under a key
// that differs in one letter's case changes nothing.
TEST(LevelKeys, TheReaderTakesEachKey) {
    const auto read = [](const std::string& text) {
        std::istringstream in(text);
        const LevelDescription d = readLevel(in);
        std::ostringstream facts;
        facts << d.width << " " << d.height << " " << d.crateSpeed << " " << d.crateInterval << " "
              << d.crateSpeedIncrement << " " << d.cratesPerTruck << " " << d.truckDelay << " "
              << d.truckCount << " " << d.tiles.size();
        return facts.str();
    };
    const std::string grid = "width=18\nheight=1\n";
    const std::string plain = read(grid);
    for (const char* key : LevelKeys::ALL) {
        SCOPED_TRACE(key);
        const std::string value = std::string(key) == LevelKeys::TILES ? "B" : "700000000";
        EXPECT_NE(read(grid + key + "=" + value + "\n"), plain);
        std::string shouted = key;
        shouted[0] = static_cast<char>(shouted[0] - 'a' + 'A');
        EXPECT_EQ(read(grid + shouted + "=" + value + "\n"), plain);
    }
}

TEST(LevelKeys, FuzzDictionaryOffersExactlyTheKeys) {
    std::ifstream in(LEVEL_DICTIONARY);
    ASSERT_TRUE(in) << LEVEL_DICTIONARY;
    std::set<std::string> offered;
    std::string line;
    while (std::getline(in, line)) {
        // Entries are quoted; a key entry ends in '=' and holds nothing else.
        if (line.size() > 3 && line.front() == '"' &&
            line.compare(line.size() - 2, 2, "=\"") == 0 && line.find('=') == line.size() - 2) {
            offered.insert(line.substr(1, line.size() - 3));
        }
    }
    EXPECT_EQ(offered, std::set<std::string>(std::begin(LevelKeys::ALL), std::end(LevelKeys::ALL)));
}

} // namespace
