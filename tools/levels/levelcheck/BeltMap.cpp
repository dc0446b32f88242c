// SPDX-License-Identifier: MIT
#include "BeltMap.h"

#include "ResourceTable.h"
#include "game/LevelReader.h"
#include "game/SwitchTurn.h"

#include <deque>

// Answers where crates can go on a level's grid and how far each cell is from a gate of each
// colour. The constructor links every cell to the cells that lead into it, then runs one
// breadth-first search per colour backwards from that colour's gates. distanceToColour and
// costsThroughSwitch look those numbers up, while reachableFrom searches forwards when asked. Both
// searches take their links from exitsOf. A grid whose size is not width times height counts as
// having no cells, and at then answers null everywhere.
BeltMap::BeltMap(const std::vector<std::unique_ptr<BoardObject>>& tiles, int width, int height)
    : width(width), height(height), tiles(tiles) {
    const int cells = static_cast<int>(tiles.size()) == width * height ? width * height : 0;
    if (cells == 0) {
        this->width = 0;
        this->height = 0;
    }
    // Predecessors of every cell, for a search backwards from the gates.
    std::vector<std::vector<int>> from(cells);
    for (int i = 0; i < cells; ++i) {
        if (!tiles[i]) {
            continue;
        }
        const int column = i % width;
        const int row = i / width;
        for (int direction : exitsOf(*tiles[i])) {
            const int c = column + directionStepX(direction);
            const int r = row + directionStepY(direction);
            if (at(c, r) != nullptr) {
                from[indexOf(c, r)].push_back(i);
            }
        }
    }
    distances.assign(tamo::COLOUR_COUNT, std::vector<int>(cells, UNREACHABLE));
    for (int colour = 0; colour < tamo::COLOUR_COUNT; ++colour) {
        std::vector<int>& d = distances[colour];
        std::deque<int> open;
        for (int i = 0; i < cells; ++i) {
            // Gates of one colour all start at 0 in the same search, so a cell gets its distance
            // to the nearest of them.
            if (tiles[i] && tiles[i]->kind == KIND_GATE && tiles[i]->colour == colour) {
                d[i] = 0;
                open.push_back(i);
            }
        }
        while (!open.empty()) {
            const int i = open.front();
            open.pop_front();
            for (int p : from[i]) {
                // Cells leave the queue nearest first, so the first distance written is the
                // shortest and stays. The test also ends the search on circles of belts.
                if (d[p] == UNREACHABLE) {
                    d[p] = d[i] + 1;
                    open.push_back(p);
                }
            }
        }
    }
}

BeltMap::~BeltMap() {}

const BoardObject* BeltMap::at(int column, int row) const {
    // The column needs its own test: in a grid 10 wide, column -1 of row 2 would otherwise become
    // index 19, the last cell of row 1.
    if (column < 0 || column >= width || row < 0 || row >= height) {
        return nullptr;
    }
    return tiles[indexOf(column, row)].get();
}

int BeltMap::turnOf(const BoardObject& sw, bool state) {
    return switchTurn(sw.direction, state);
}

std::vector<int> BeltMap::exitsOf(const BoardObject& cell) const {
    if (cell.kind == KIND_GATE || cell.kind == KIND_GATE_BG || cell.kind == KIND_CRATE) {
        return {};
    }
    if (cell.kind == KIND_CONVEYOR && cell.switchable) {
        return {turnOf(cell, true), turnOf(cell, false)};
    }
    return {cell.direction % 4};
}

std::vector<int> BeltMap::reachableFrom(int column, int row) const {
    std::vector<int> order;
    if (at(column, row) == nullptr) {
        return order;
    }
    std::vector<bool> seen(static_cast<size_t>(width * height), false);
    std::deque<int> open{indexOf(column, row)};
    // A cell is marked when it is queued, not when it is taken out, so one that two belts lead
    // into is listed once.
    seen[indexOf(column, row)] = true;
    while (!open.empty()) {
        const int i = open.front();
        open.pop_front();
        order.push_back(i);
        for (int direction : exitsOf(*tiles[i])) {
            const int c = i % width + directionStepX(direction);
            const int r = i / width + directionStepY(direction);
            if (at(c, r) != nullptr && !seen[indexOf(c, r)]) {
                seen[indexOf(c, r)] = true;
                open.push_back(indexOf(c, r));
            }
        }
    }
    return order;
}

int BeltMap::distanceToColour(int column, int row, int colour) const {
    if (at(column, row) == nullptr || colour < 0 || colour >= tamo::COLOUR_COUNT) {
        return UNREACHABLE;
    }
    return distances[colour][indexOf(column, row)];
}

void BeltMap::costsThroughSwitch(const BoardObject& sw, int colour, int cost[2]) const {
    const int column = static_cast<int>(sw.position.x);
    const int row = static_cast<int>(sw.position.y);
    for (int state = 0; state < 2; ++state) {
        const int d = turnOf(sw, state == 1);
        const int rest =
            distanceToColour(column + directionStepX(d), row + directionStepY(d), colour);
        // UNREACHABLE is handed on unchanged, because adding 1 would give a number that no longer
        // compares equal to it. A neighbour at distance 2 gives a cost of 3.
        cost[state] = rest == UNREACHABLE ? UNREACHABLE : rest + 1;
    }
}
