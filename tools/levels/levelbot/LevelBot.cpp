// SPDX-License-Identifier: MIT
#include "LevelBot.h"

#include "Application.h"
#include "BeltMap.h"
#include "LevelRun.h"
#include "RenderWindow.h"
#include "game/SceneGame.h"

#include <SDL.h>
#include <algorithm>
#include <vector>

namespace {

// Plays a level by running the game one update at a time and pushing touches into it between
// updates. Before each update decide takes the crates' arrivals at the switches from CrateRoutes
// and touches at most one switch; the next call only lets go of that press. watch and seenFor keep
// how long a need has been in view, which serves as the player's reaction time. The maps keyed by
// board objects hold for one play, so play empties them before it starts a level.
tamo::Application* app() {
    return tamo::Application::getInstance();
}

} // namespace

LevelBot::LevelBot() : pressed(false), lastTouch(-1000), snapshotTick(0) {
    LevelRun::openWindow();
    app()->setScriptedJoystick(&stick);
}

LevelBot::~LevelBot() {
    app()->setScriptedJoystick(nullptr);
}

void LevelBot::setSnapshot(int tick, const std::string& path) {
    snapshotTick = tick;
    snapshotPath = path;
}

BotRun LevelBot::play(int level, unsigned seed, bool idle, int tickLimit) {
    BotRun run;
    run.level = level;
    run.seed = seed;
    run.idle = idle;
    // A play can end in the same update as its last touch, with the press still held; the release
    // gets an update of its own before the new level starts.
    if (pressed) {
        lift();
        app()->runTick();
    }
    LevelRun::drainMessages();
    pressed = false;
    lastTouch = -1000;
    lastToggle.clear();
    sightings.clear();
    routes.clear();

    SceneGame& game = LevelRun::start(level, seed);
    if (game.getTiles().empty()) {
        return run;
    }
    const BeltMap map(game.getTiles(), game.getWidth(), game.getHeight());
    while (!game.isEnding() && game.getTick() < tickLimit) {
        if (!idle) {
            decide(game, map, run);
        }
        app()->runTick();
        if (snapshotTick > 0 && game.getTick() == snapshotTick) {
            app()->drawFrame();
            SDL_SaveBMP(app()->getWindow().getScreen(), snapshotPath.c_str());
        }
    }
    LevelRun::finish(game, run);
    // Nothing of this level is to be carried on: the next play enters anew.
    LevelRun::drainMessages();
    return run;
}

void LevelBot::decide(SceneGame& game, const BeltMap& map, BotRun& run) {
    const int now = game.getTick();
    if (pressed) {
        lift();
        return;
    }
    const float speed = game.getCrateSpeed();
    if (!(speed > 0.0f) || game.isPaused()) {
        return;
    }

    // Which crates stand still, and every crate's way to its gate.
    routes.look(game);
    const CrateRoutes::Queues arrivals = routes.arrivals(game, map, 0.0f, REACTION_TICKS);
    // Noted before the touch gap is checked, so a need that comes up during the gap already ages
    // while the bot waits.
    watch(arrivals, now);

    if (now - lastTouch < TOUCH_GAP_TICKS) {
        return;
    }
    const BoardObject* best = nullptr;
    float bestEta = 0.0f;
    for (auto& entry : arrivals) {
        const BoardObject* sw = entry.first;
        const std::vector<CrateRoutes::Arrival>& queue = entry.second;
        const CrateRoutes::Arrival& first = queue.front();
        int need = first.want;
        if (queue.size() > 1) {
            const CrateRoutes::Arrival& second = queue[1];
            // With the first crate 40 ticks away and the second 90, the 50 between them are under
            // 33 + 33, too few to serve both if they need opposite ways. The switch is then set
            // for the second only if the first alone can come back.
            const bool clash = second.want >= 0 && need >= 0 && second.want != need &&
                               second.eta - first.eta < REACTION_TICKS + SWITCH_GAP_TICKS;
            if (clash && first.recovers && !second.recovers) {
                need = second.want;
            }
        }
        if (need < 0 || (need == 1) == sw->state) {
            continue;
        }
        auto toggled = lastToggle.find(sw);
        if (toggled != lastToggle.end() && now - toggled->second < SWITCH_GAP_TICKS) {
            continue;
        }
        // A crate far enough away, or one whose need here has been in
        // sight that long: the decision was made a third of a second ago
        // and the touch only waits for the crate before it to pass.
        bool allowed =
            first.eta >= REACTION_TICKS ||
            (first.eta >= LEAD_TICKS && seenFor(first.crate, sw, need, now) >= REACTION_TICKS);
        if (!allowed && first.eta <= 0.0f) {
            // A crate standing on the switch in front of a full cell: the
            // player has seen it stand there long enough.
            allowed = routes.hasStood(first.crate, now, REACTION_TICKS) &&
                      (queue.size() < 2 || queue[1].eta >= REACTION_TICKS);
        }
        if (allowed && (best == nullptr || first.eta < bestEta)) {
            best = sw;
            bestEta = first.eta;
        }
    }
    if (best == nullptr) {
        return;
    }
    const tamo::Vector2f at = game.toScreen(best->position);
    touch(at.x, at.y);
    lastTouch = now;
    lastToggle[best] = now;
    run.toggles += 1;
    run.touches.emplace_back(now, static_cast<int>(best->position.y) * game.getWidth() +
                                      static_cast<int>(best->position.x));
    // A crate 50 ticks away gives now + 17; one closer than 33 gives now, never a tick already
    // past.
    run.deadlines.push_back(now + std::max(0, static_cast<int>(bestEta) - REACTION_TICKS));
}

void LevelBot::watch(const CrateRoutes::Queues& arrivals, int now) {
    std::map<Sighting, std::pair<int, int>> seen;
    for (const auto& entry : arrivals) {
        for (const CrateRoutes::Arrival& a : entry.second) {
            const Sighting key(a.crate, entry.first);
            auto before = sightings.find(key);
            const bool same = before != sightings.end() && before->second.first == a.want;
            // A need of 1 seen since tick 100 keeps that tick while it stays 1; a change to 0 at
            // tick 120 starts again from 120. Pairs not met this time are dropped by the swap.
            seen[key] = std::make_pair(a.want, same ? before->second.second : now);
        }
    }
    sightings.swap(seen);
}

int LevelBot::seenFor(const BoardObject* crate, const BoardObject* sw, int want, int now) const {
    auto found = sightings.find(Sighting(crate, sw));
    if (found == sightings.end() || found->second.first != want) {
        return 0;
    }
    return now - found->second.second;
}

void LevelBot::touch(float x, float y) {
    LevelRun::pushPress(x, y);
    pressed = true;
}

void LevelBot::lift() {
    LevelRun::pushRelease();
    pressed = false;
}
