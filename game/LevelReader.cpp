// SPDX-License-Identifier: MIT
#include "game/LevelReader.h"

#include "Application.h"
#include "FileDescriptor.h"
#include "Image.h"
#include "Random.h"
#include "ResourceManager.h"
#include "game/BoardGeometry.h"
#include "game/LevelKeys.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const KIND_PREFIXES[] = {"conveyor", "crate",       "gate",
                                     "gate bg",  "incinerator", "truck"};

bool gridAcceptable(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    return static_cast<long long>(width) * height <= MAX_BOARD_CELLS;
}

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
    if (interval < 1) {
        interval = 1;
    }
    o->crateInterval = interval;
    o->spawnCountdown = tamo::rand() % interval;
    o->delay = 0;
    o->delayReset = 500;
    o->docked = false;
    o->soundPlayed = false;
    o->cratesLeft = level.cratesPerTruck;
    o->cratesPerTruck = level.cratesPerTruck;
    return o;
}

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
        const int column = static_cast<int>(p % BOARD_COLUMNS);
        const size_t rowIndex = p / BOARD_COLUMNS;
        if (rowIndex >= static_cast<size_t>(height)) {
            break;
        }
        const int row = static_cast<int>(rowIndex);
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
            const int colour = (ch - 'J') / 2;
            if ((ch - 'J') % 2 == 0) {
                object = makeGate(column, row, 0, colour);
            } else {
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
    if (hasTrucks && level.colours.empty()) {
        for (auto& tile : level.tiles) {
            if (tile && tile->kind == KIND_TRUCK) {
                tile->cratesLeft = 0;
                tile->cratesPerTruck = 0;
            }
        }
    }
}

void readLine(LevelDescription& level, const std::string& line) {
    const size_t equals = line.find('=');
    const std::string key = equals == std::string::npos ? line : line.substr(0, equals);
    const std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
    if (key == LevelKeys::WIDTH) {
        level.width = readLevelNumber(value);
    } else if (key == LevelKeys::HEIGHT) {
        level.height = readLevelNumber(value);
    } else if (key == LevelKeys::CRATE_SPEED) {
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
    text.resize(static_cast<size_t>(in.gcount()));
    LevelDescription level;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        readLine(level, text.substr(start, end - start));
        start = end + 1;
    }
    return level;
}

bool readRegularFile(const std::string& path, std::string& text) {
    text.clear();
    // Opening without blocking: a FIFO would otherwise wait for a writer
    // before the type could even be looked at.
    const tamo::FileDescriptor fd = tamo::FileDescriptor::openForReading(path);
    if (!fd.isOpen()) {
        return false;
    }
    struct stat info;
    bool ok = fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode);
    char buffer[4096];
    while (ok && text.size() < MAX_LEVEL_BYTES) {
        const size_t room = std::min(sizeof buffer, MAX_LEVEL_BYTES - text.size());
        const ssize_t n = read(fd.get(), buffer, room);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ok = false;
        }
    }
    if (!ok) {
        text.clear();
    }
    return ok;
}

LevelDescription readLevel(const std::string& path) {
    std::string text;
    if (!readRegularFile(path, text)) {
        return LevelDescription();
    }
    std::istringstream in(text);
    return readLevel(in);
}

std::string baseImageName(const BoardObject& object) {
    if (object.kind < 0 || object.kind > KIND_TRUCK) {
        return std::string();
    }
    std::string name = KIND_PREFIXES[object.kind];
    const int colour = object.colour >= 0 && object.colour < tamo::COLOUR_COUNT ? object.colour : 0;
    switch (object.kind) {
    case KIND_CONVEYOR:
        name += (object.direction == 0 || object.direction == 2) ? " 02" : " 13";
        break;
    case KIND_CRATE:
        name += std::string(" ") + tamo::COLOUR_NAMES[colour];
        break;
    case KIND_GATE:
    case KIND_GATE_BG:
        name += " " + std::to_string(object.direction) + " " + tamo::COLOUR_NAMES[colour];
        break;
    default:
        name += " " + std::to_string(object.direction);
        break;
    }
    return name;
}

tamo::Image* pictureNamed(const std::string& name) {
    // Without a window the media cannot be converted, and a process that only
    // reads levels should not load them at all.
    if (!tamo::Application::getInstance()->getWindow().isOpen()) {
        return nullptr;
    }
    return &tamo::ResourceManager::getInstance()->getImage(name);
}

void assignImage(BoardObject& object) {
    tamo::Image* image = pictureNamed(baseImageName(object));
    object.sprite.setImage(image);
    const float w = image ? static_cast<float>(image->getWidth()) : 0.0f;
    const float h = image ? static_cast<float>(image->getHeight()) : 0.0f;
    if (object.kind == KIND_TRUCK) {
        object.sprite.setOrigin(BoardGeometry::truckOriginX(object.direction, w),
                                BoardGeometry::truckOriginY(object.direction, h));
    } else {
        object.sprite.setOrigin(BoardGeometry::originX(object.direction, w),
                                BoardGeometry::originY(h));
    }
}
