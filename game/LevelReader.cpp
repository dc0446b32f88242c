// SPDX-License-Identifier: MIT
#include "game/LevelReader.h"

#include "Random.h"
#include "game/LevelKeys.h"
#include "game/PictureLookup.h"
#include "game/RegularFile.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>

namespace {

// The product is formed in 64 bits, so two large int sizes cannot overflow before they are
// compared with the limit. Zero, which a missing key leaves, is refused here too.
bool gridAcceptable(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    return static_cast<long long>(width) * height <= MAX_BOARD_CELLS;
}

// A plain conveyor gets state true as well; only switchable tells the two apart.
std::unique_ptr<BoardObject> makeConveyor(int column, int row, int direction, bool switchable) {
    auto o = std::make_unique<BoardObject>();
    o->kind = KIND_CONVEYOR;
    o->position = tamo::Vector2f(column, row);
    o->direction = direction;
    o->switchable = switchable;
    o->state = true;
    return o;
}

std::unique_ptr<BoardObject> makeGate(int column, int row, int direction, int colour) {
    auto o = std::make_unique<BoardObject>();
    o->kind = KIND_GATE;
    o->position = tamo::Vector2f(column, row);
    o->direction = direction;
    o->colour = colour;
    return o;
}

// Copies crateInterval and cratesPerTruck out of the level, so both must have been read by now.
// The truck starts five cells from home with a speed signed to close the gap: direction 0 goes
// from column - 4 to column + 1, direction 1 from row + 5 up to row. At 0.02 cells a tick that is
// 250 ticks.
std::unique_ptr<BoardObject> makeTruck(int column, int row, int direction,
                                       const LevelDescription& level) {
    auto o = std::make_unique<BoardObject>();
    o->kind = KIND_TRUCK;
    o->direction = direction;
    if (direction == 0) {
        o->position = tamo::Vector2f(column - 4, row);
        o->home = tamo::Vector2f(column + 1, row);
        o->speed = 0.02f;
    } else {
        o->position = tamo::Vector2f(column, row + 5);
        o->home = tamo::Vector2f(column, row);
        o->speed = -0.02f;
    }
    // The interval is an int read into a float: INT_MAX rounds up to 2^31,
    // which no int holds, so the largest values are clamped before the cast.
    int interval = level.crateInterval >= static_cast<float>(INT_MAX)
                       ? INT_MAX
                       : static_cast<int>(level.crateInterval);
    // A missing key leaves the interval at 0, which would make the remainder below a division by
    // zero.
    if (interval < 1) {
        interval = 1;
    }
    o->crateInterval = interval;
    // A random first countdown keeps trucks of one level from all sending crates in step; an
    // interval of 1 gives 0.
    o->spawnCountdown = tamo::rand() % interval;
    o->delay = 0;
    o->delayReset = 500;
    o->docked = false;
    o->soundPlayed = false;
    o->cratesLeft = level.cratesPerTruck;
    o->cratesPerTruck = level.cratesPerTruck;
    return o;
}

// Clears first, so a second board line replaces the earlier one and a refused size leaves both
// lists empty.
void decodeBoard(LevelDescription& level, const std::string& board) {
    level.tiles.clear();
    level.colours.clear();
    if (!gridAcceptable(level.width, level.height)) {
        return;
    }
    const int width = level.width;
    const int height = level.height;
    level.tiles.resize(static_cast<size_t>(width) * height);

    for (size_t p = 0; p < board.size(); ++p) {
        // The string is always laid out in rows of BOARD_COLUMNS letters, while tiles is packed by
        // width. The letter at 2 * BOARD_COLUMNS + 3 is column 3 of row 2 and goes to tile 2 *
        // width + 3.
        const int column = static_cast<int>(p % BOARD_COLUMNS);
        const size_t rowIndex = p / BOARD_COLUMNS;
        // Compared before the cast to int, so a long string cannot give a row that does not fit.
        if (rowIndex >= static_cast<size_t>(height)) {
            break;
        }
        const int row = static_cast<int>(rowIndex);
        // Only skipped, not ended: the next row's letters still follow.
        if (column >= width) {
            continue;
        }
        const char ch = board[p];
        std::unique_ptr<BoardObject> object;
        int cellRow = row;
        if (ch >= 'B' && ch <= 'E') {
            object = makeConveyor(column, row, ch - 'B', false);
        } else if (ch >= 'F' && ch <= 'I') {
            object = makeConveyor(column, row, ch - 'F', true);
        } else if (ch >= 'J' && ch <= 'U') {
            // Letters go in pairs, one pair per colour: 'M' is 3 past 'J', so colour 1, and being
            // odd it faces direction 1.
            const int colour = (ch - 'J') / 2;
            if ((ch - 'J') % 2 == 0) {
                object = makeGate(column, row, 0, colour);
            } else {
                // A direction 1 gate stands one row below its letter, and is dropped when that row
                // is off the board.
                cellRow = row + 1;
                if (cellRow >= height) {
                    continue;
                }
                object = makeGate(column, cellRow, 1, colour);
            }
        } else if (ch == 'V') {
            object = makeTruck(column, row, 0, level);
        } else if (ch == 'W') {
            object = makeTruck(column, row, 1, level);
        } else {
            continue;
        }
        object->link = nullptr;
        assignImage(*object);
        // Frees whatever stood there, such as a gate put down from the row above. A truck is filed
        // under its letter's cell, although its position starts elsewhere.
        level.tiles[static_cast<size_t>(cellRow) * width + column] = std::move(object);
    }

    // Gather colours from what survived in the grid: a gate replaced by a
    // later letter gives no colour.
    std::set<int> colours;
    bool hasTrucks = false;
    for (const auto& tile : level.tiles) {
        if (tile && tile->kind == KIND_GATE) {
            colours.insert(tile->colour);
        }
        hasTrucks = hasTrucks || (tile && tile->kind == KIND_TRUCK);
    }
    level.colours.assign(colours.begin(), colours.end());
    // Without a gate no crate has a colour to go to, so the trucks are left with empty loads.
    if (hasTrucks && level.colours.empty()) {
        for (auto& tile : level.tiles) {
            if (tile && tile->kind == KIND_TRUCK) {
                tile->cratesLeft = 0;
                tile->cratesPerTruck = 0;
            }
        }
    }
}

// A line without '=' serves as both key and value; unknown keys are ignored. The board is decoded
// as soon as its line is met, so the sizes and truck values have to come earlier.
void readLine(LevelDescription& level, const std::string& line) {
    const size_t equals = line.find('=');
    const std::string key = equals == std::string::npos ? line : line.substr(0, equals);
    const std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
    if (key == LevelKeys::WIDTH) {
        level.width = readLevelNumber(value);
    } else if (key == LevelKeys::HEIGHT) {
        level.height = readLevelNumber(value);
    } else if (key == LevelKeys::CRATE_SPEED) {
        // The file holds whole numbers: 100000 becomes 0.01 cells per tick.
        level.crateSpeed = static_cast<float>(readLevelNumber(value)) / 10000000.0f;
    } else if (key == LevelKeys::CRATE_INTERVAL) {
        level.crateInterval = static_cast<float>(readLevelNumber(value));
    } else if (key == LevelKeys::CRATE_SPEED_INCREMENT) {
        level.crateSpeedIncrement = static_cast<float>(readLevelNumber(value)) / 100000000.0f;
    } else if (key == LevelKeys::CRATES_PER_TRUCK) {
        level.cratesPerTruck = readLevelNumber(value);
    } else if (key == LevelKeys::TRUCK_DELAY) {
        level.truckDelay = readLevelNumber(value);
    } else if (key == LevelKeys::TRUCK_COUNT) {
        level.truckCount = readLevelNumber(value);
    } else if (key == LevelKeys::TILES) {
        decodeBoard(level, value);
    }
}

} // namespace

// Formatted extraction: blanks skipped, stops at the first character that
// cannot continue the number; a failed read leaves 0 and an overflow the limit.
int readLevelNumber(const std::string& value) {
    std::istringstream in(value);
    int number = 0;
    in >> number;
    return number;
}

LevelDescription readLevel(std::istream& in) {
    // Past the bound the level counts as ended, as a file is read.
    std::string text(MAX_LEVEL_BYTES, '\0');
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    // A short read is normal here; gcount tells how much arrived, and the zero filling after it is
    // cut off.
    text.resize(static_cast<size_t>(in.gcount()));
    LevelDescription level;
    size_t start = 0;
    while (start < text.size()) {
        // A carriage return before the newline stays in the line: number reading stops at it, and
        // the board decoder passes over it like any unknown character.
        size_t end = text.find('\n', start);
        // The last line counts even without a newline; start then moves past the end and stops the
        // loop.
        if (end == std::string::npos) {
            end = text.size();
        }
        readLine(level, text.substr(start, end - start));
        start = end + 1;
    }
    return level;
}

// A failed read gives the same zeroed description, with no tiles, as an empty file would.
LevelDescription readLevel(const std::string& path) {
    std::string text;
    if (!readRegularFile(path, MAX_LEVEL_BYTES, text)) {
        return LevelDescription();
    }
    std::istringstream in(text);
    return readLevel(in);
}
