// SPDX-License-Identifier: MIT
#include "HumanPlayer.h"

#include "Application.h"
#include "BeltMap.h"
#include "LevelRun.h"
#include "RenderWindow.h"
#include "game/SceneGame.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <set>

namespace {

tamo::Application* app() {
    return tamo::Application::getInstance();
}

const int FAR = BeltMap::UNREACHABLE;
const int16_t FULL_PUSH = 32767;
// How far off a crate's arrival may be from the estimate: crates wait in
// front of full cells and the estimate counts none of that.
const float MARGIN_TICKS = 4.0f;
// Where the finger rests before its first touch: the middle of the screen.
const float REST_X = 160.0f;
const float REST_Y = 120.0f;

// The eight stick pushes, in screen directions (y down).
const int PUSH_X[8] = {1, 1, 0, -1, -1, -1, 0, 1};
const int PUSH_Y[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// The grid direction the cursor takes for a push, as the game turns it.
tamo::Vector2f gridDirection(int push) {
    const float c = std::cos(0.25f * static_cast<float>(M_PI));
    const float s = std::sin(0.25f * static_cast<float>(M_PI));
    const float x = static_cast<float>(PUSH_X[push]);
    const float y = static_cast<float>(PUSH_Y[push]);
    tamo::Vector2f v(c * x - s * y, c * y + s * x);
    v.normalize();
    return v;
}

int ticksOf(int ms) {
    return (ms + 9) / 10;
}

} // namespace

HumanPlayer::HumanPlayer(const PlayerModel& m)
    : model(m), reactionTicks(ticksOf(m.reactionMs)), pressTicks(ticksOf(m.pressMs)),
      fingerX(REST_X), fingerY(REST_Y), pressed(false), releaseAt(0), hasPlan(false), nextPush(0),
      startAt(0), buttonAt(-1), lastStep(-1000), lastSelected(nullptr), previousSpeed(0.0f),
      gain(0.0f) {
    LevelRun::openWindow();
    app()->setScriptedJoystick(&stick);
}

HumanPlayer::~HumanPlayer() {
    app()->setScriptedJoystick(nullptr);
}

int HumanPlayer::fittsMs(const PlayerModel& m, float pixels) {
    const double bits = std::log2(1.0 + std::max(0.0f, pixels) / 20.0);
    return static_cast<int>(std::ceil(m.fittsBaseMs + m.fittsBitMs * bits));
}

BotRun HumanPlayer::play(int level, unsigned seed, int tickLimit) {
    BotRun run;
    run.level = level;
    run.seed = seed;
    // Whatever an earlier play (of any player) left held is let go before
    // the level starts.
    LevelRun::pushRelease();
    stick = tamo::JoystickReading();
    app()->runTick();
    LevelRun::drainMessages();
    fingerX = REST_X;
    fingerY = REST_Y;
    pressed = false;
    hasPlan = false;
    planned = Plan();
    pushes.clear();
    stops.clear();
    nextPush = 0;
    buttonAt = -1;
    tapAt = -1000;
    tapUntil = -1;
    awaiting = false;
    seenAt = -1000;
    lastStep = -1000;
    lastSelected = nullptr;
    lastSeen.clear();
    standingSince.clear();
    previousSpeed = 0.0f;
    gain = 0.0f;

    SceneGame& game = LevelRun::start(level, seed);
    if (game.getTiles().empty()) {
        return run;
    }
    const BeltMap map(game.getTiles(), game.getWidth(), game.getHeight());
    int update = 0;
    while (!game.isEnding() && game.getTick() < tickLimit) {
        gain = std::max(0.0f, game.getCrateSpeed() - previousSpeed);
        previousSpeed = game.getCrateSpeed();
        if (model.stick) {
            stepStick(game, map, update, run);
        } else {
            stepFinger(game, map, update, run);
        }
        app()->runTick();
        ++update;
    }
    LevelRun::finish(game, run);
    // Let go of everything, and let the game sample it, so that no button or
    // press is left held for whoever plays next.
    stick = tamo::JoystickReading();
    if (pressed) {
        push(update, false, fingerX, fingerY, run);
        pressed = false;
    }
    app()->runTick();
    LevelRun::drainMessages();
    return run;
}

std::map<BoardObject*, std::vector<HumanPlayer::Arrival>>
HumanPlayer::arrivals(SceneGame& game, const BeltMap& map) {
    const float speed = game.getCrateSpeed();
    // Crates gain pace every tick; the arrival estimate counts that in.
    auto eta = [&](float distance) {
        if (gain > 1e-9f) {
            return (std::sqrt(speed * speed + 2.0f * gain * distance) - speed) / gain;
        }
        return distance / speed;
    };

    std::map<BoardObject*, std::vector<Arrival>> result;
    for (const BoardObject* o : game.getObjects()) {
        if (o->kind != KIND_CRATE || o->link == nullptr) {
            continue;
        }
        const BoardObject* cell = o->link;
        float distance = (cell->position - o->position).length();
        auto since = standingSince.find(o);
        const bool standing = distance < 1e-4f && since != standingSince.end() &&
                              game.getTick() - since->second >= reactionTicks;
        std::set<const BoardObject*> met;
        for (int step = 0; step < 200 && eta(distance) < 6000.0f; ++step) {
            if (cell->kind == KIND_GATE) {
                break;
            }
            const int column = static_cast<int>(cell->position.x);
            const int row = static_cast<int>(cell->position.y);
            int exit = cell->direction % 4;
            if (cell->kind == KIND_CONVEYOR && cell->switchable) {
                if (!met.insert(cell).second) {
                    break;
                }
                int cost[2];
                map.costsThroughSwitch(*cell, o->colour, cost);
                Arrival a;
                a.eta = eta(distance);
                a.crate = o;
                a.want = cost[1] < cost[0] ? 1 : cost[0] < cost[1] ? 0 : -1;
                a.recovers = a.want < 0 || cost[1 - a.want] != FAR;
                a.standing = step == 0 && standing;
                result[const_cast<BoardObject*>(cell)].push_back(a);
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
    for (auto& entry : result) {
        std::sort(entry.second.begin(), entry.second.end(),
                  [](const Arrival& a, const Arrival& b) { return a.eta < b.eta; });
    }
    return result;
}

int HumanPlayer::landing(SceneGame& game, BoardObject* sw, int now) {
    if (!model.stick) {
        const int start = std::max(now + reactionTicks, pressed ? releaseAt : now);
        const tamo::Vector2f at = game.toScreen(sw->position);
        const float d = std::hypot(at.x - fingerX, at.y - fingerY);
        // The touch is read in the update it is made in.
        return start + ticksOf(fittsMs(model, d));
    }
    std::vector<int> p;
    std::vector<BoardObject*> s;
    if (!cursorPath(game, sw, p, s)) {
        return -1;
    }
    const int start = std::max(now + reactionTicks, buttonAt >= 0 ? buttonAt + pressTicks : now);
    if (p.empty()) {
        return std::max(start, seenAt) + 1; // the button is seen in the next update
    }
    // The cursor reads a push once it has rested 21 updates since its last
    // step began, and moves 6 updates later; every further tap, and the
    // button, waits for the player to see the step before.
    const int firstTap = std::max(start, std::max(seenAt, tapUntil));
    const int firstStep = std::max(firstTap + 1, lastStep + 15) + 6;
    const int lastStepAt = firstStep + (reactionTicks + 7) * static_cast<int>(p.size() - 1);
    return lastStepAt + reactionTicks + 1;
}

bool HumanPlayer::decide(SceneGame& game, const BeltMap& map, int now, Plan& plan) {
    const float speed = game.getCrateSpeed();
    if (!(speed > 0.0f) || game.isPaused()) {
        return false;
    }
    // Which crates stand still, and since when.
    std::map<const BoardObject*, std::pair<float, float>> seen;
    for (const BoardObject* o : game.getObjects()) {
        if (o->kind != KIND_CRATE) {
            continue;
        }
        const std::pair<float, float> at(o->position.x, o->position.y);
        auto before = lastSeen.find(o);
        if (before == lastSeen.end() || before->second != at) {
            standingSince[o] = game.getTick();
        }
        seen[o] = at;
    }
    for (auto it = standingSince.begin(); it != standingSince.end();) {
        it = seen.count(it->first) ? std::next(it) : standingSince.erase(it);
    }
    lastSeen = seen;

    const int retouch = reactionTicks + pressTicks + ticksOf(fittsMs(model, 0.0f));
    BoardObject* best = nullptr;
    float bestSlack = 0.0f;
    int bestLanding = 0;
    for (auto& entry : arrivals(game, map)) {
        BoardObject* sw = entry.first;
        const std::vector<Arrival>& queue = entry.second;
        const int land = landing(game, sw, now);
        if (land < 0) {
            continue;
        }
        const float lead = static_cast<float>(land - now);
        const Arrival* first = nullptr;
        const Arrival* second = nullptr;
        bool unsafe = false;
        float slack = 0.0f;
        int need = -1;
        for (const Arrival& a : queue) {
            if (a.standing) {
                // Waiting in front of a full cell: it goes whichever way the
                // switch shows when the cell frees, so it is served first.
                if (a.want >= 0 && (a.want == 1) != sw->state) {
                    first = &a;
                    need = a.want;
                    slack = 0.0f;
                } else {
                    unsafe = true;
                }
                break;
            }
            if (a.eta < lead - MARGIN_TICKS) {
                continue; // gone by before the touch lands
            }
            if (a.eta < lead + MARGIN_TICKS) {
                unsafe = a.want >= 0;
                if (unsafe) {
                    break;
                }
                continue;
            }
            if (a.want < 0) {
                continue;
            }
            if (first == nullptr) {
                first = &a;
                need = a.want;
                slack = a.eta - lead;
            } else {
                second = &a;
                break;
            }
        }
        if (unsafe || first == nullptr) {
            continue;
        }
        if (second != nullptr && !first->standing && second->want != need &&
            second->eta - first->eta < retouch && first->recovers && !second->recovers) {
            need = second->want;
            slack = second->eta - lead;
        }
        if ((need == 1) == sw->state) {
            continue;
        }
        if (best == nullptr || slack < bestSlack) {
            best = sw;
            bestSlack = slack;
            bestLanding = land;
        }
    }
    if (best == nullptr) {
        return false;
    }
    plan.target = best;
    plan.landing = bestLanding;
    return true;
}

void HumanPlayer::push(int update, bool down, float x, float y, BotRun& run) {
    if (down) {
        LevelRun::pushPress(x, y);
    } else {
        LevelRun::pushRelease();
    }
    PointerEvent e;
    e.update = update;
    e.down = down;
    e.x = static_cast<int>(x);
    e.y = static_cast<int>(y);
    run.pointer.push_back(e);
}

void HumanPlayer::stepFinger(SceneGame& game, const BeltMap& map, int now, BotRun& run) {
    if (pressed && now >= releaseAt) {
        push(now, false, fingerX, fingerY, run);
        pressed = false;
    }
    if (hasPlan && !pressed && now >= planned.landing) {
        const tamo::Vector2f at = game.toScreen(planned.target->position);
        fingerX = at.x;
        fingerY = at.y;
        push(now, true, fingerX, fingerY, run);
        pressed = true;
        releaseAt = now + pressTicks;
        hasPlan = false;
        run.toggles += 1;
        run.touches.emplace_back(game.getTick(),
                                 static_cast<int>(planned.target->position.y) * game.getWidth() +
                                     static_cast<int>(planned.target->position.x));
        return; // the touch is not seen on the board before this update
    }
    if (!hasPlan) {
        hasPlan = decide(game, map, now, planned);
    }
}

bool HumanPlayer::cursorPath(SceneGame& game, BoardObject* sw, std::vector<int>& p,
                             std::vector<BoardObject*>& s) {
    p.clear();
    s.clear();
    BoardObject* from = game.getSelectedSwitch();
    if (from == nullptr) {
        if (game.getSwitches().empty()) {
            return false;
        }
        // Any push picks the level's first switch.
        from = game.getSwitches().front();
        p.push_back(0);
        s.push_back(from);
    }
    std::map<BoardObject*, std::pair<BoardObject*, int>> cameFrom;
    std::deque<BoardObject*> open;
    cameFrom[from] = std::make_pair(nullptr, -1);
    open.push_back(from);
    while (!open.empty() && cameFrom.count(sw) == 0) {
        BoardObject* at = open.front();
        open.pop_front();
        for (int d = 0; d < 8; ++d) {
            BoardObject* next = game.findSwitchInDirection(at, gridDirection(d));
            if (next != nullptr && cameFrom.count(next) == 0) {
                cameFrom[next] = std::make_pair(at, d);
                open.push_back(next);
            }
        }
    }
    if (cameFrom.count(sw) == 0) {
        return false;
    }
    std::vector<int> back;
    std::vector<BoardObject*> backStops;
    for (BoardObject* at = sw; at != from; at = cameFrom[at].first) {
        back.push_back(cameFrom[at].second);
        backStops.push_back(at);
    }
    p.insert(p.end(), back.rbegin(), back.rend());
    s.insert(s.end(), backStops.rbegin(), backStops.rend());
    return true;
}

void HumanPlayer::stepStick(SceneGame& game, const BeltMap& map, int now, BotRun& run) {
    BoardObject* selected = game.getSelectedSwitch();
    if (selected != lastSelected) {
        // The step was taken in the last update; the player sees it drawn
        // then and reacts to it no sooner than the reaction time after.
        lastStep = now - 1;
        lastSelected = selected;
        seenAt = lastStep + reactionTicks;
        awaiting = false;
    }
    if (buttonAt >= 0 && now >= buttonAt + pressTicks) {
        stick.button[2] = false;
        buttonAt = -1;
    }
    if (tapUntil >= 0 && now >= tapUntil) {
        stick.axis[0] = stick.axis[1] = 0;
        tapUntil = -1;
    }
    if (awaiting && now > tapAt + 40) {
        awaiting = false; // the tap came while the cursor was not listening
    }
    if (hasPlan && now >= startAt) {
        while (nextPush < pushes.size() && selected == stops[nextPush]) {
            ++nextPush;
        }
        const bool lost = nextPush < pushes.size() && nextPush > 0 &&
                          selected != stops[nextPush - 1] && selected != stops[nextPush];
        const bool ready = tapUntil < 0 && !awaiting && now >= seenAt;
        if (lost) {
            // The cursor went somewhere else: think again.
            hasPlan = false;
        } else if (nextPush < pushes.size()) {
            if (ready) {
                // A tap of the stick: one step of the cursor.
                stick.axis[0] = static_cast<int16_t>(PUSH_X[pushes[nextPush]] * FULL_PUSH);
                stick.axis[1] = static_cast<int16_t>(PUSH_Y[pushes[nextPush]] * FULL_PUSH);
                tapAt = now;
                tapUntil = now + pressTicks;
                awaiting = true;
            }
        } else if (buttonAt < 0 && ready) {
            stick.button[2] = true;
            buttonAt = now;
            hasPlan = false;
            run.toggles += 1;
            run.touches.emplace_back(game.getTick(),
                                     static_cast<int>(selected->position.y) * game.getWidth() +
                                         static_cast<int>(selected->position.x));
            return;
        }
    }
    // The press is sampled at the end of its update and toggles in the next:
    // until then the board does not show it.
    if (!hasPlan && (buttonAt < 0 || now >= buttonAt + 2)) {
        Plan plan;
        if (decide(game, map, now, plan) && cursorPath(game, plan.target, pushes, stops)) {
            hasPlan = true;
            nextPush = 0;
            startAt = std::max(now + reactionTicks, buttonAt >= 0 ? buttonAt + pressTicks : now);
        }
    }
}
