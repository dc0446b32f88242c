#include "BeltMap.h"
#include "game/LevelReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Whether a crate leaving the switch can come back to it: a loop to circle in.
bool onLoop(const BeltMap& map, const BoardObject& sw) {
    const int column = static_cast<int>(sw.position.x);
    const int row = static_cast<int>(sw.position.y);
    for (int direction : map.exitsOf(sw)) {
        const int c = column + directionStepX(direction);
        const int r = row + directionStepY(direction);
        for (int i : map.reachableFrom(c, r)) {
            if (i == map.indexOf(column, row)) {
                return true;
            }
        }
    }
    return false;
}

TEST(ShippedSet, UsesEveryFeatureOfTheFormat) {
    std::set<int> colours;
    std::set<int> truckDirections;
    std::set<int> gateDirections;
    bool returning = false;
    bool speedUp = false;
    bool loop = false;
    bool merge = false;
    int levels = 0;
    for (int level = 1;; ++level) {
        const LevelDescription d = readLevel("levels/" + std::to_string(level) + ".lvl");
        if (d.tiles.empty()) {
            break;
        }
        ++levels;
        const BeltMap map(d.tiles, d.width, d.height);
        int trucks = 0;
        std::vector<int> into(d.tiles.size(), 0);
        for (const auto& t : d.tiles) {
            if (!t) {
                continue;
            }
            if (t->kind == KIND_TRUCK) {
                ++trucks;
                truckDirections.insert(t->direction);
            } else if (t->kind == KIND_GATE) {
                colours.insert(t->colour);
                gateDirections.insert(t->direction);
            } else if (t->kind == KIND_CONVEYOR && t->switchable && onLoop(map, *t)) {
                loop = true;
            }
            for (int direction : map.exitsOf(*t)) {
                const int c = static_cast<int>(t->position.x) + directionStepX(direction);
                const int r = static_cast<int>(t->position.y) + directionStepY(direction);
                if (map.at(c, r) != nullptr && ++into[map.indexOf(c, r)] == 2) {
                    merge = true;
                }
            }
        }
        returning = returning || d.truckCount > trucks;
        speedUp = speedUp || d.crateSpeedIncrement > 0.0f;
    }
    EXPECT_GE(levels, 20);
    EXPECT_EQ(colours.size(), 6u);
    EXPECT_EQ(truckDirections.size(), 2u);
    EXPECT_EQ(gateDirections.size(), 2u);
    EXPECT_TRUE(returning) << "no level lets its trucks come back";
    EXPECT_TRUE(speedUp);
    EXPECT_TRUE(loop) << "no level has a loop through a switch";
    EXPECT_TRUE(merge) << "no level has two belts into one cell";
}

// The committed table lists every level, and its difficulty rises.
TEST(ShippedSet, TheTableCoversEveryLevelAndItsDifficultyRises) {
    std::ifstream in("levels/README.md");
    ASSERT_TRUE(in.good());
    std::string line;
    std::vector<double> difficulty;
    while (std::getline(in, line)) {
        if (line.size() < 3 || line[0] != '|' || line[2] < '0' || line[2] > '9') {
            continue;
        }
        std::istringstream cells(line);
        std::string cell;
        std::vector<std::string> row;
        while (std::getline(cells, cell, '|')) {
            row.push_back(cell);
        }
        ASSERT_GE(row.size(), 13u) << line;
        EXPECT_EQ(std::stoi(row[1]), static_cast<int>(difficulty.size()) + 1) << line;
        difficulty.push_back(std::stod(row.back())); // the last column
    }
    int levels = 0;
    while (!readLevel("levels/" + std::to_string(levels + 1) + ".lvl").tiles.empty()) {
        ++levels;
    }
    EXPECT_EQ(static_cast<int>(difficulty.size()), levels);
    for (size_t i = 1; i < difficulty.size(); ++i) {
        EXPECT_GE(difficulty[i], difficulty[i - 1]) << "level " << i + 1;
    }
}

} // namespace
