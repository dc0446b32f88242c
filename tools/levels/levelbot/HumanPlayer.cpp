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

namespace {

tamo::Application* app() {
    return tamo::Application::getInstance();
}

// How far off a crate's arrival may be from the estimate: crates wait in
// front of full cells and the estimate counts none of that.
const float MARGIN_TICKS = 4.0f;
// Where the finger rests before its first touch: the middle of the screen.
const float REST_X = 160.0f;
const float REST_Y = 120.0f;

int ticksOf(int ms) {
    return (ms + 9) / 10;
}

} // namespace

HumanPlayer::HumanPlayer(const PlayerModel& m)
    : model(m), reactionTicks(ticksOf(m.reactionMs)), pressTicks(ticksOf(m.pressMs)),
      hand(reactionTicks, pressTicks), fingerX(REST_X), fingerY(REST_Y), pressed(false),
      releaseAt(0), hasPlan(false), previousSpeed(0.0f), gain(0.0f) {
    LevelRun::openWindow();
    app()->setScriptedJoystick(hand.getReading());
}

HumanPlayer::~HumanPlayer() {
    app()->setScriptedJoystick(nullptr);
}

int HumanPlayer::reachMs(const PlayerModel& m, float pixels) {
    const double bits = std::log2(1.0 + std::max(0.0f, pixels) / 20.0);
    return static_cast<int>(std::ceil(m.reachBaseMs + m.reachBitMs * bits));
}

BotRun HumanPlayer::play(int level, unsigned seed, int tickLimit) {
    BotRun run;
    run.level = level;
    run.seed = seed;
    // Whatever an earlier play (of any player) left held is let go before
    // the level starts.
    LevelRun::pushRelease();
    hand.reset();
    app()->runTick();
    LevelRun::drainMessages();
    fingerX = REST_X;
    fingerY = REST_Y;
    pressed = false;
    hasPlan = false;
    planned = Plan();
    routes.clear();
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
    hand.letGo();
    if (pressed) {
        push(update, false, fingerX, fingerY, run);
        pressed = false;
    }
    app()->runTick();
    LevelRun::drainMessages();
    return run;
}

int HumanPlayer::landing(SceneGame& game, const BoardObject* sw, int now) {
    if (!model.stick) {
        const int start = std::max(now + reactionTicks, pressed ? releaseAt : now);
        const tamo::Vector2f at = game.toScreen(sw->position);
        const float d = std::hypot(at.x - fingerX, at.y - fingerY);
        // The touch is read in the update it is made in.
        return start + ticksOf(reachMs(model, d));
    }
    return hand.landing(game, sw, now);
}

bool HumanPlayer::decide(SceneGame& game, const BeltMap& map, int now, Plan& plan) {
    const float speed = game.getCrateSpeed();
    if (!(speed > 0.0f) || game.isPaused()) {
        return false;
    }
    // Which crates stand still, and since when.
    routes.look(game);

    const int retouch = reactionTicks + pressTicks + ticksOf(reachMs(model, 0.0f));
    const BoardObject* best = nullptr;
    float bestSlack = 0.0f;
    int bestLanding = 0;
    for (auto& entry : routes.arrivals(game, map, gain, reactionTicks)) {
        const BoardObject* sw = entry.first;
        const std::vector<CrateRoutes::Arrival>& queue = entry.second;
        const int land = landing(game, sw, now);
        if (land < 0) {
            continue;
        }
        const float lead = static_cast<float>(land - now);
        const CrateRoutes::Arrival* first = nullptr;
        const CrateRoutes::Arrival* second = nullptr;
        bool unsafe = false;
        float slack = 0.0f;
        int need = -1;
        for (const CrateRoutes::Arrival& a : queue) {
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

void HumanPlayer::stepStick(SceneGame& game, const BeltMap& map, int now, BotRun& run) {
    if (hand.step(game, now, run)) {
        return;
    }
    if (hand.readyToAim(now)) {
        Plan plan;
        if (decide(game, map, now, plan)) {
            hand.aim(game, plan.target, now);
        }
    }
}
