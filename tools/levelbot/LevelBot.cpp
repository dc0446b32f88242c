// SPDX-License-Identifier: MIT
#include "LevelBot.h"

#include "Application.h"
#include "BeltMap.h"
#include "LevelRun.h"
#include "RenderWindow.h"
#include "game/SceneGame.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Plays a level by touching switches, one game update at a time. Before each update it follows
// every linked crate along the belts, notes when it meets which switch and which way it wants it,
// and touches at most one switch that is set wrong, the one whose first crate comes soonest. A
// touch is a press in one update and a lift in the next, so the pressed flag links successive
// decisions. The maps of toggles and crate positions carry over between updates and are cleared
// for each play.
tamo::Application* app() {
    return tamo::Application::getInstance();
}

const int FAR = BeltMap::UNREACHABLE;

} // namespace

LevelBot::LevelBot() : pressed(false), lastTouch(-1000), snapshotTick(0) {
    LevelRun::openWindow();
    app()->setScriptedJoystick(&stick);
}

LevelBot::~LevelBot() {
    // The application was handed the address of a member, so it has to let go of it before the
    // member dies.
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
    // A press left by an earlier play is lifted and given one update before the messages are
    // drained and the new level starts.
    if (pressed) {
        lift();
        app()->runTick();
    }
    LevelRun::drainMessages();
    pressed = false;
    lastTouch = -1000;
    lastToggle.clear();
    lastSeen.clear();
    standingSince.clear();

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
        // A snapshot tick of 0 or less turns snapshots off.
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
    // The update after a press is spent on the lift alone: nothing is tracked or planned in it.
    if (pressed) {
        lift();
        return;
    }
    const float speed = game.getCrateSpeed();
    // Speed divides the distances below, so zero must not get past here; written this way the test
    // stops NaN too.
    if (!(speed > 0.0f) || game.isPaused()) {
        return;
    }

    // Which crates stand still, and since when.
    std::map<const BoardObject*, std::pair<float, float>> seen;
    for (const BoardObject* o : game.getObjects()) {
        if (o->kind != KIND_CRATE) {
            continue;
        }
        const std::pair<float, float> at(o->position.x, o->position.y);
        auto before = lastSeen.find(o);
        // Any change of position restarts the crate's clock, so the entry holds the tick since
        // which it has not moved.
        if (before == lastSeen.end() || before->second != at) {
            standingSince[o] = now;
        }
        seen[o] = at;
    }
    for (auto it = standingSince.begin(); it != standingSince.end();) {
        it = seen.count(it->first) ? std::next(it) : standingSince.erase(it);
    }
    lastSeen = seen;

    // Every crate's way to its gate, and when it meets each switch on it.
    std::map<BoardObject*, std::vector<Arrival>> arrivals;
    for (BoardObject* o : game.getObjects()) {
        if (o->kind != KIND_CRATE || o->link == nullptr) {
            continue;
        }
        const BoardObject* cell = o->link;
        float distance = (cell->position - o->position).length();
        std::set<const BoardObject*> met;
        for (int step = 0; step < 200 && distance / speed < 6000.0f; ++step) {
            if (cell->kind == KIND_GATE) {
                break;
            }
            const int column = static_cast<int>(cell->position.x);
            const int row = static_cast<int>(cell->position.y);
            int exit = cell->direction % 4;
            if (cell->kind == KIND_CONVEYOR && cell->switchable) {
                // Meeting the same switch twice means the way loops; only the first meeting
                // counts.
                if (!met.insert(cell).second) {
                    break;
                }
                int cost[2];
                map.costsThroughSwitch(*cell, o->colour, cost);
                Arrival a;
                // At speed 0.05 a crate half a cell away arrives in 10 updates, and each further
                // cell adds 20.
                a.eta = distance / speed;
                a.crate = o;
                // The cheaper way wins: costs of 7 for false and 4 for true give 1. Equal costs
                // give -1, no wish.
                a.want = cost[1] < cost[0] ? 1 : cost[0] < cost[1] ? 0 : -1;
                a.recovers = a.want < 0 || cost[1 - a.want] != FAR;
                arrivals[const_cast<BoardObject*>(cell)].push_back(a);
                // The walk goes on the way the crate wants, not the way the switch shows now, so
                // later switches are judged as if this one were set right in time.
                const bool goes = a.want < 0 ? cell->state : a.want == 1;
                exit = BeltMap::turnOf(*cell, goes);
            }
            const BoardObject* next =
                map.at(column + directionStepX(exit), row + directionStepY(exit));
            if (next == nullptr) {
                break;
            }
            cell = next;
            distance += 1.0f;
        }
    }

    // Tested only after the standing clocks are brought up to date, so crates are still watched
    // during the gap between touches.
    if (now - lastTouch < TOUCH_GAP_TICKS) {
        return;
    }
    BoardObject* best = nullptr;
    float bestEta = 0.0f;
    for (auto& entry : arrivals) {
        BoardObject* sw = entry.first;
        std::vector<Arrival>& queue = entry.second;
        std::sort(queue.begin(), queue.end(),
                  [](const Arrival& a, const Arrival& b) { return a.eta < b.eta; });
        const Arrival& first = queue.front();
        int need = first.want;
        if (queue.size() > 1) {
            const Arrival& second = queue[1];
            // Two crates want opposite states too close together to toggle in between. The second
            // is served only if the first can still reach its gate the wrong way and the second
            // cannot.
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
        bool allowed = first.eta >= REACTION_TICKS;
        if (!allowed && first.eta <= 0.0f) {
            // A crate standing on the switch in front of a full cell: the
            // player has seen it stand there long enough.
            auto since = standingSince.find(first.crate);
            // The next crate must also be far enough off, or the toggle would come too late to
            // count as a reaction to it.
            allowed = since != standingSince.end() && now - since->second >= REACTION_TICKS &&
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
    // Cells are numbered row by row: column 4 of row 3 on a board 10 wide is 34.
    run.touches.emplace_back(now, static_cast<int>(best->position.y) * game.getWidth() +
                                      static_cast<int>(best->position.x));
    // The latest tick at which this touch would still leave the reaction time before the crate
    // arrives; for a standing crate that is now.
    run.deadlines.push_back(now + std::max(0, static_cast<int>(bestEta) - REACTION_TICKS));
}

void LevelBot::touch(float x, float y) {
    LevelRun::pushPress(x, y);
    pressed = true;
}

void LevelBot::lift() {
    LevelRun::pushRelease();
    pressed = false;
}
