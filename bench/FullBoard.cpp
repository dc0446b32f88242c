// SPDX-License-Identifier: MIT
#include "FullBoard.h"

#include "Application.h"
#include "Message.h"
#include "MessageQueue.h"
#include "game/LevelReader.h"
#include "game/SceneGame.h"

#include <fstream>
#include <string>

namespace {

// Turns the "game" scene into a steady benchmark load. findBusiestLevel picks the level number,
// enter restarts the scene on it and fills the belts, and wantsRefill compares the crates left
// with the count enter stored. The scene must be registered as a SceneGame, since the cast is
// unchecked.
SceneGame* game() {
    return static_cast<SceneGame*>(tamo::Application::getInstance()->findScene("game"));
}

} // namespace

void FullBoard::findBusiestLevel() {
    for (int n = 1;; ++n) {
        const std::string path = "levels/" + std::to_string(n) + ".lvl";
        if (!std::ifstream(path)) {
            break;
        }
        const LevelDescription description = readLevel(path);
        int count = 0;
        for (const auto& tile : description.tiles) {
            count += tile ? 1 : 0;
        }
        // Strictly greater, so among equally full levels the lowest number wins.
        if (count > objects) {
            objects = count;
            level = n;
        }
    }
}

std::size_t FullBoard::crateCount() const {
    std::size_t count = 0;
    for (const BoardObject* o : game()->getObjects()) {
        count += o->kind == KIND_CRATE ? 1 : 0;
    }
    return count;
}

// Every free belt cell gets a crate, as if a truck stood behind each one.
void FullBoard::enter() {
    tamo::MessageQueue* queue = tamo::MessageQueue::getInstance();
    // Posted before the scene change, because changeScene runs the scene's enter at once.
    queue->post(tamo::CHANNEL_GAME, tamo::Message::level(level));
    queue->post(tamo::CHANNEL_GAME, tamo::Message::score(0));
    tamo::Application::getInstance()->changeScene("game");
    SceneGame* scene = game();
    BoardObject dock;
    for (const auto& tile : scene->getTiles()) {
        if (tile && tile->kind == KIND_CONVEYOR && tile->link == nullptr) {
            dock.home = tile->position;
            dock.direction = tile->direction;
            scene->spawnCrate(dock, *tile);
        }
    }
    crates = crateCount();
}

bool FullBoard::wantsRefill() const {
    // Whole-number test for below nine tenths: of 100 crates, 90 left gives 900 < 900, no refill;
    // 89 gives 890 < 900, refill.
    return game()->isEnding() || crateCount() * 10 < crates * 9;
}
