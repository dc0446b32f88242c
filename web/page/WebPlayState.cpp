// SPDX-License-Identifier: MIT
// What the page asks the game between frames: whether a level is in play,
// for the screen's wake lock (held in play, let go on a pause, at a level's
// end and on every other screen).
#include "Application.h"
#include "game/SceneGame.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE int cargotte_web_in_play() {
    const auto* game =
        dynamic_cast<const SceneGame*>(tamo::Application::getInstance()->getCurrentScene());
    return game != nullptr && !game->isPaused() && !game->isEnding() ? 1 : 0;
}
