// SPDX-License-Identifier: MIT
#ifndef TESTS_GAME_GAMEFIXTURE_H
#define TESTS_GAME_GAMEFIXTURE_H

#include "Random.h"
#include "SceneDriver.h"
#include "ScratchLevelsTest.h"
#include "game/SceneGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Runs a test in a scratch directory that holds its own levels/ and borrows
// the build tree's media/, and drives the real game scene through it.
class GameFixture : public ScratchLevelsTest {
protected:
    void SetUp() override {
        ScratchLevelsTest::SetUp();
        tamo::srand(7);
    }

    // A level file of `rows` (18 characters each) with the given parameters.
    void writeLevel(int number, const std::vector<std::string>& rows,
                    const std::string& parameters) {
        std::string tiles;
        for (const std::string& row : rows) {
            tiles += row + std::string(18 - row.size(), '.');
        }
        std::ofstream out(scratch + "/levels/" + std::to_string(number) + ".lvl");
        out << "width=18\nheight=" << rows.size() << "\n"
            << parameters << "tiles=" << tiles << "\n";
    }

    // Posts the level and score as the menu does and enters the scene.
    SceneGame& play(int level, int score = 0) {
        tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::level(level));
        tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::score(score));
        driver.enter("game");
        return game();
    }
    SceneGame& game() { return *static_cast<SceneGame*>(driver.app->findScene("game")); }

    BoardObject* tile(int column, int row) { return game().tileAt(column, row); }

    BoardObject* lastCrate() {
        for (auto it = game().getObjects().rbegin(); it != game().getObjects().rend(); ++it) {
            if ((*it)->kind == KIND_CRATE) {
                return *it;
            }
        }
        return nullptr;
    }

    int crateCount() {
        int n = 0;
        for (const BoardObject* o : game().getObjects()) {
            n += o->kind == KIND_CRATE;
        }
        return n;
    }

    SceneDriver driver;
};

#endif
