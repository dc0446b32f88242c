// SPDX-License-Identifier: MIT
// libFuzzer target that plays whatever level it is given: the bytes become
// levels/1.lvl in a scratch directory, the real game scene enters it and runs
// a bounded number of ticks with a switch touched now and then, drawing
// every few ticks, and the board's cell claims and the bounds that keep a
// tick short (crate speed, cells one crate enters in a tick, live effects)
// are checked after every tick.
// No window is open, so no pictures or sounds are loaded; the rules run as
// in the game.
#include "Application.h"
#include "Message.h"
#include "MessageQueue.h"
#include "Random.h"
#include "RenderWindow.h"
#include "game/SceneGame.h"
#include "tests/soak/BoardClaims.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int TICKS = 1500;
const int TOUCH_EVERY = 37; // ticks between two touches
const int DRAW_EVERY = 25;

void drain(int channel) {
    tamo::MessageQueue* queue = tamo::MessageQueue::getInstance();
    while (queue->hasMessages(channel)) {
        queue->pop(channel);
    }
}

// Stars stop at the effect cap; only life markers, one per life lost, may
// stand beyond it.
void checkBounds(const SceneGame& game, int tick) {
    const char* broken = nullptr;
    if (!(game.getCrateSpeed() <= SceneGame::MAX_CRATE_SPEED)) {
        broken = "crate speed above the cap";
    } else if (game.getLongestJourney() > SceneGame::MAX_CRATE_JOURNEY) {
        broken = "a crate entered more cells in one tick than the cap allows";
    } else if (game.getEffects().size() >
               SceneGame::MAX_LIVE_EFFECTS + static_cast<size_t>(game.getLivesLost())) {
        broken = "more live effects than the cap allows";
    }
    if (broken != nullptr) {
        std::fprintf(stderr, "level play: tick %d: %s\n", tick, broken);
        std::abort();
    }
}

std::string scratch;

void removeScratch() {
    std::remove((scratch + "/levels/1.lvl").c_str());
    rmdir((scratch + "/levels").c_str());
    rmdir(scratch.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir[] = "/tmp/cargotte-level-play-XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0 || mkdir("levels", 0700) != 0) {
        std::perror("level play fuzzer: scratch directory");
        std::abort();
    }
    scratch = dir;
    std::atexit(removeScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream file("levels/1.lvl", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tamo::Application* app = tamo::Application::getInstance();
    SceneGame* game = static_cast<SceneGame*>(app->findScene("game"));
    tamo::RenderWindow& window = app->getWindow();
    tamo::srand(1);
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::level(1));
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::score(0));
    window.setPointerDown(false);
    game->enter();

    size_t touches = 0;
    for (int tick = 0; tick < TICKS; ++tick) {
        const bool touch = tick % TOUCH_EVERY == 0 && !game->getSwitches().empty();
        if (touch) {
            auto sw = game->getSwitches().begin();
            std::advance(sw, static_cast<long>(touches++ % game->getSwitches().size()));
            const tamo::Vector2f at = game->toScreen((*sw)->position);
            window.setPointerPosition(at.x, at.y);
        }
        window.setPointerDown(touch);
        game->update();
        const std::string fault = findClaimFault(*game);
        if (!fault.empty()) {
            std::fprintf(stderr, "level play: tick %d: %s\n", tick, fault.c_str());
            std::abort();
        }
        checkBounds(*game, tick);
        if (tick % DRAW_EVERY == 0) {
            game->draw();
        }
    }
    game->leave();
    drain(tamo::CHANNEL_APPLICATION);
    drain(tamo::CHANNEL_GAME);
    drain(tamo::CHANNEL_HIGHSCORE);
    return 0;
}
