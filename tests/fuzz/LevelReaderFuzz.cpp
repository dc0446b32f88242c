// SPDX-License-Identifier: MIT
// libFuzzer target for the level reader: any bytes are read as a level file
// and the description that comes back must keep the reader's promises. The
// description owns its objects, so a leak in the reader shows at the end of
// every input under LeakSanitizer.
#include "ResourceTable.h"
#include "game/BoardObject.h"
#include "game/LevelDescription.h"
#include "game/LevelReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace {

void fail(const char* what, long long detail) {
    std::fprintf(stderr, "level reader broke its contract: %s (%lld)\n", what, detail);
    std::abort();
}

bool inside(const LevelDescription& level, float column, float row) {
    return column >= 0 && row >= 0 && column < level.width && row < level.height;
}

void checkDescription(const LevelDescription& level, bool resizedAfterTiles) {
    if (level.tiles.empty()) {
        if (!level.colours.empty()) {
            fail("colours without a grid", static_cast<long long>(level.colours.size()));
        }
        return;
    }
    if (level.tiles.size() > static_cast<size_t>(MAX_BOARD_CELLS)) {
        fail("grid above the largest board", static_cast<long long>(level.tiles.size()));
    }
    if (resizedAfterTiles) {
        // A width or height line after the last tiles line changes the
        // numbers but not the grid decoded before it; the game looks cells
        // up with a bounds check on the grid itself, so only the grid's own
        // bounds can be held to here.
        return;
    }
    const long long cells = static_cast<long long>(level.width) * level.height;
    if (static_cast<long long>(level.tiles.size()) != cells) {
        fail("grid size is not width x height", static_cast<long long>(level.tiles.size()));
    }
    std::set<int> gateColours;
    bool hasTrucks = false;
    for (size_t i = 0; i < level.tiles.size(); ++i) {
        const BoardObject* o = level.tiles[i].get();
        if (o == nullptr) {
            continue;
        }
        const int column = static_cast<int>(i % level.width);
        const int row = static_cast<int>(i / level.width);
        if (o->link != nullptr) {
            fail("a fresh cell has an occupant", static_cast<long long>(i));
        }
        switch (o->kind) {
        case KIND_CONVEYOR:
        case KIND_GATE:
            // Cells stand exactly where the grid keeps them.
            if (o->position.x != column || o->position.y != row) {
                fail("cell object away from its index", static_cast<long long>(i));
            }
            if (o->kind == KIND_GATE) {
                if (o->colour < 0 || o->colour >= tamo::COLOUR_COUNT || o->direction < 0 ||
                    o->direction > 1) {
                    fail("gate with an impossible colour or direction", o->colour);
                }
                gateColours.insert(o->colour);
            } else if (o->direction < 0 || o->direction > 3) {
                fail("conveyor with an impossible direction", o->direction);
            }
            break;
        case KIND_TRUCK: {
            hasTrucks = true;
            const float dockColumn = o->direction == 0 ? column + 1.0f : column;
            if (o->home.x != dockColumn || o->home.y != row) {
                fail("truck docks away from its letter", static_cast<long long>(i));
            }
            if (o->crateInterval < 1 || o->spawnCountdown < 0 ||
                o->spawnCountdown >= o->crateInterval) {
                fail("truck countdown outside its interval", o->spawnCountdown);
            }
            if (o->cratesLeft != o->cratesPerTruck) {
                fail("truck starts with a partial load", o->cratesLeft);
            }
            break;
        }
        default:
            fail("the reader made a kind it never makes", o->kind);
        }
        if (!inside(level, static_cast<float>(column), static_cast<float>(row))) {
            fail("object outside the grid", static_cast<long long>(i));
        }
    }
    if (std::set<int>(level.colours.begin(), level.colours.end()) != gateColours ||
        level.colours.size() != gateColours.size()) {
        fail("colour list differs from the gates' colours",
             static_cast<long long>(level.colours.size()));
    }
    for (size_t i = 1; i < level.colours.size(); ++i) {
        if (level.colours[i - 1] >= level.colours[i]) {
            fail("colour list not strictly ascending", level.colours[i]);
        }
    }
    if (hasTrucks && gateColours.empty()) {
        for (const auto& tile : level.tiles) {
            if (tile && tile->kind == KIND_TRUCK && tile->cratesPerTruck != 0) {
                fail("truck with a load but no colour to give it", tile->cratesPerTruck);
            }
        }
    }
}

// Whether a "width" or "height" line follows the last "tiles" line.
bool resizedAfterTiles(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string line;
    bool tilesSeen = false;
    bool resized = false;
    while (std::getline(in, line)) {
        const std::string key = line.substr(0, line.find('='));
        if (key == "tiles") {
            tilesSeen = true;
            resized = false;
        } else if (tilesSeen && (key == "width" || key == "height")) {
            resized = true;
        }
    }
    return resized;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    LevelDescription level = readLevel(in);
    checkDescription(level, resizedAfterTiles(bytes));
    return 0;
}
