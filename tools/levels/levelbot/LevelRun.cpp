// SPDX-License-Identifier: MIT
#include "LevelRun.h"

#include "Application.h"
#include "Environment.h"
#include "Message.h"
#include "MessageQueue.h"
#include "Random.h"
#include "RenderWindow.h"
#include "game/GameWindow.h"
#include "game/SceneGame.h"

#include <SDL.h>
#include <cstdlib>

namespace {

// Wraps the game's singletons so that each player can enter a level, push touches and read the
// result the same way. The caller opens the window, calls start with a level and seed, pushes
// presses and releases while the game runs, then has finish copy the scene's figures into its
// BotRun. No state is kept here between calls.
tamo::Application* app() {
    return tamo::Application::getInstance();
}

void drain(int channel) {
    tamo::MessageQueue* queue = tamo::MessageQueue::getInstance();
    while (queue->hasMessages(channel)) {
        queue->pop(channel);
    }
}

} // namespace

void LevelRun::openWindow() {
    // SDL chooses its drivers when its subsystems start, so both defaults must be set before the
    // window opens.
    tamo::setEnvironmentDefault("SDL_VIDEODRIVER", "dummy");
    tamo::setEnvironmentDefault("SDL_AUDIODRIVER", "dummy");
    if (!app()->getWindow().isOpen()) {
        GameWindow::open(*app());
    }
}

void LevelRun::drainMessages() {
    drain(tamo::CHANNEL_APPLICATION);
    drain(tamo::CHANNEL_GAME);
    drain(tamo::CHANNEL_HIGHSCORE);
}

SceneGame& LevelRun::start(int level, unsigned seed) {
    tamo::srand(seed);
    // Level and score are queued before the scene change, so both are already waiting when the
    // scene is entered.
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::level(level));
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::score(0));
    app()->changeScene("game");
    return *static_cast<SceneGame*>(app()->findScene("game"));
}

void LevelRun::finish(const SceneGame& game, BotRun& run) {
    run.ended = game.isEnding();
    // A run stopped before its ending counts as neither ended nor won.
    run.won = game.isEnding() && game.isWon();
    run.score = game.getScore();
    run.livesLost = game.getLivesLost();
    run.ticks = game.getTick();
    run.crates = game.getSoundPlays("crate");
    run.delivered = game.getSoundPlays("point");
    run.wrong = game.getSoundPlays("life");
}

void LevelRun::pushPress(float x, float y) {
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<Uint16>(x);
    motion.motion.y = static_cast<Uint16>(y);
    SDL_PushEvent(&motion);
    // The press leaves its own x and y at 0; the place comes from the motion queued before it.
    SDL_Event down = {};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&down);
}

void LevelRun::pushRelease() {
    SDL_Event up = {};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&up);
}
