// SPDX-License-Identifier: MIT
#include "BeltMap.h"
#include "BoardPrint.h"
#include "game/LevelReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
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
    // A steady climb: no level easier than the one before, none more than
    // 4.5 harder.
    for (size_t i = 1; i < difficulty.size(); ++i) {
        EXPECT_GE(difficulty[i], difficulty[i - 1]) << "level " << i + 1;
        EXPECT_LE(difficulty[i] - difficulty[i - 1], 4.5) << "level " << i + 1 << " is a jump";
    }
}

// The first level teaches the one verb: one switch, two colours, and a belt
// long enough that a newcomer watches the first crate for a while before it
// reaches the switch, time to see the switch blink and try it.
TEST(ShippedSet, TheFirstCrateTakesItsTimeToReachTheFirstSwitch) {
    const LevelDescription d = readLevel(std::string("levels/1.lvl"));
    ASSERT_FALSE(d.tiles.empty());
    const BeltMap map(d.tiles, d.width, d.height);
    const BoardObject* truck = nullptr;
    int switches = 0;
    for (const auto& t : d.tiles) {
        if (t && t->kind == KIND_TRUCK) {
            truck = t.get();
        }
        switches += t && t->kind == KIND_CONVEYOR && t->switchable;
    }
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(d.colours.size(), 2u);
    // From the dock along the belt to the switch, cell by cell.
    int column = static_cast<int>(truck->home.x);
    int row = static_cast<int>(truck->home.y);
    int direction = truck->direction;
    int cells = 0;
    const BoardObject* cell = nullptr;
    do {
        column += directionStepX(direction);
        row += directionStepY(direction);
        cell = map.at(column, row);
        ASSERT_NE(cell, nullptr) << "the belt from the truck ends before a switch";
        ASSERT_EQ(cell->kind, KIND_CONVEYOR) << "the belt from the truck ends before a switch";
        direction = cell->direction;
        ++cells;
    } while (!cell->switchable && cells < 100);
    ASSERT_TRUE(cell->switchable);
    const float seconds = cells / d.crateSpeed / 100.0f;
    EXPECT_GE(cells, 5);
    EXPECT_GE(seconds, 4.0f) << cells << " cells at " << d.crateSpeed << " cells a tick";
}

// The committed table's rows, cells trimmed, keyed by the header's names.
std::vector<std::map<std::string, std::string>> tableRows() {
    std::ifstream in("levels/README.md");
    std::string line;
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
    const auto cellsOf = [](const std::string& text) {
        std::vector<std::string> cells;
        std::istringstream in(text);
        std::string cell;
        std::getline(in, cell, '|'); // before the first bar
        while (std::getline(in, cell, '|')) {
            const size_t first = cell.find_first_not_of(' ');
            const size_t last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        return cells;
    };
    while (std::getline(in, line)) {
        if (line.compare(0, 8, "| Level ") == 0) {
            header = cellsOf(line);
        } else if (!header.empty() && line.size() > 2 && line[0] == '|' && line[2] >= '0' &&
                   line[2] <= '9') {
            const std::vector<std::string> cells = cellsOf(line);
            std::map<std::string, std::string> row;
            for (size_t i = 0; i < cells.size() && i < header.size(); ++i) {
                row[header[i]] = cells[i];
            }
            rows.push_back(row);
        }
    }
    return rows;
}

int winsOf(const std::string& cell) {
    return std::stoi(cell.substr(0, cell.find('/')));
}

// The first level teaches the flip and is over soon: the finger wins it
// within 40 s, by the table's own measure.
TEST(ShippedSet, TheFingerWinsTheFirstLevelWithinFortySeconds) {
    const auto rows = tableRows();
    ASSERT_FALSE(rows.empty());
    ASSERT_TRUE(rows[0].count("Finger's time (s)")) << "the table lacks the finger's time";
    EXPECT_EQ(winsOf(rows[0].at("Finger wins")), 20);
    const double seconds = std::stod(rows[0].at("Finger's time (s)"));
    EXPECT_GT(seconds, 0.0);
    EXPECT_LE(seconds, 40.0);
}

// Repainting a board's gates or adding a truck to it is no new level: every
// two levels differ in at least a quarter of the cells either of them uses.
TEST(ShippedSet, NoTwoLevelsShareABoard) {
    std::vector<BoardPrint> boards;
    for (int level = 1;; ++level) {
        const LevelDescription d = readLevel("levels/" + std::to_string(level) + ".lvl");
        if (d.tiles.empty()) {
            break;
        }
        boards.emplace_back(d.tiles);
    }
    ASSERT_GE(boards.size(), 20u);
    for (size_t i = 0; i < boards.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            EXPECT_GE(boards[i].differenceFrom(boards[j]), 0.25)
                << "levels " << j + 1 << " and " << i + 1 << " share most of their board";
        }
    }
}

// The measure itself, on boards small enough to count by hand.
TEST(ShippedSet, BoardDifferenceCountsCellsEitherBoardUses) {
    const auto print = [](const std::string& tiles) {
        std::istringstream in(
            "width=18\nheight=3\ncrateinterval=100\ncratespertruck=1\ntiles=" + tiles + "\n");
        return BoardPrint(readLevel(in).tiles);
    };
    const BoardPrint board = print("V.BBFR");
    EXPECT_DOUBLE_EQ(board.differenceFrom(board), 0.0);
    EXPECT_EQ(board.cellCount(), 5); // the truck, two belts, the switch, the gate
    EXPECT_DOUBLE_EQ(board.differenceFrom(print("V.BBFJ")), 0.0);      // only repainted
    EXPECT_DOUBLE_EQ(board.differenceFrom(print("V.BBGR")), 1.0 / 5);  // the switch turned
    EXPECT_DOUBLE_EQ(board.differenceFrom(print("V.BBFRV")), 1.0 / 6); // a truck more
    EXPECT_DOUBLE_EQ(board.differenceFrom(print("..................V.BBFR")), 1.0);
    EXPECT_DOUBLE_EQ(print("").differenceFrom(print("")), 0.0);
}

// What the table promises a casual player: the first third won on every
// seed, and from there a steady rise in the lives it loses. No level is much
// easier than the hardest one before it (a saw-tooth), and no step costs a
// sudden life or a handful of wins more (a cliff). Untouched games all end,
// won or lost, within four minutes.
TEST(ShippedSet, TheTableRisesSmoothlyForTheSlowFinger) {
    const auto rows = tableRows();
    ASSERT_GE(rows.size(), 20u);
    const int firstThird = static_cast<int>(rows.size()) / 3;
    double hardest = 5.0; // the fewest lives left so far
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const std::string level = "level " + std::to_string(i + 1);
        ASSERT_TRUE(row.count("Slow lives") && row.count("Slow wins") &&
                    row.count("Untouched ends (s)"))
            << "the table lacks a column";
        const double lives = std::stod(row.at("Slow lives"));
        const int wins = winsOf(row.at("Slow wins"));
        if (static_cast<int>(i) < firstThird) {
            EXPECT_EQ(wins, 20) << level;
        }
        const std::string ends = row.at("Untouched ends (s)");
        ASSERT_NE(ends, "never") << level << ": an untouched game never ends";
        EXPECT_LE(std::stoi(ends), 240) << level;
        EXPECT_LE(lives - hardest, 0.6) << level << " is a saw-tooth: much easier than before";
        if (i > 0) {
            const double before = std::stod(rows[i - 1].at("Slow lives"));
            EXPECT_LE(before - lives, 1.0) << level << " is a cliff in lives";
            EXPECT_LE(winsOf(rows[i - 1].at("Slow wins")) - wins, 5)
                << level << " is a cliff in wins";
        }
        hardest = std::min(hardest, lives);
    }
    // The rise: the last third costs the slow finger clearly more than the first.
    double first = 0;
    double last = 0;
    for (int i = 0; i < firstThird; ++i) {
        first += std::stod(rows[i].at("Slow lives"));
        last += std::stod(rows[rows.size() - 1 - i].at("Slow lives"));
    }
    EXPECT_LT(last, first - firstThird * 1.5);
}

} // namespace
