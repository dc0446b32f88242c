// SPDX-License-Identifier: MIT
#include "StickHand.h"

#include "game/CursorTurn.h"
#include "game/SceneGame.h"

#include <algorithm>
#include <deque>
#include <map>

namespace {

const int16_t FULL_PUSH = 32767;

// The eight stick pushes, in screen directions (y down).
const int PUSH_X[8] = {1, 1, 0, -1, -1, -1, 0, 1};
const int PUSH_Y[8] = {0, 1, 1, 1, 0, -1, -1, -1};

} // namespace

StickHand::StickHand(int reactionTicks, int pressTicks)
    : reactionTicks(reactionTicks), pressTicks(pressTicks) {
    reset();
}

StickHand::~StickHand() {}

void StickHand::reset() {
    letGo();
    aiming = false;
    pushes.clear();
    stops.clear();
    nextPush = 0;
    startAt = 0;
    buttonAt = -1;
    tapAt = -1000;
    tapUntil = -1;
    awaiting = false;
    seenAt = -1000;
    lastStep = -1000;
    lastSelected = nullptr;
}

void StickHand::letGo() {
    stick = tamo::JoystickReading();
}

int StickHand::landing(SceneGame& game, const BoardObject* sw, int now) {
    std::vector<int> p;
    std::vector<const BoardObject*> s;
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

bool StickHand::cursorPath(SceneGame& game, const BoardObject* sw, std::vector<int>& p,
                           std::vector<const BoardObject*>& s) const {
    p.clear();
    s.clear();
    const BoardObject* from = game.getSelectedSwitch();
    if (from == nullptr) {
        if (game.getSwitches().empty()) {
            return false;
        }
        // Any push picks the level's first switch.
        from = game.getSwitches().front();
        p.push_back(0);
        s.push_back(from);
    }
    std::map<const BoardObject*, std::pair<const BoardObject*, int>> cameFrom;
    std::deque<const BoardObject*> open;
    cameFrom[from] = std::make_pair(nullptr, -1);
    open.push_back(from);
    while (!open.empty() && cameFrom.count(sw) == 0) {
        const BoardObject* at = open.front();
        open.pop_front();
        for (int d = 0; d < 8; ++d) {
            const tamo::Vector2f push(static_cast<float>(PUSH_X[d]), static_cast<float>(PUSH_Y[d]));
            const BoardObject* next = game.findSwitchInDirection(at, cursorTurn(push));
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
    std::vector<const BoardObject*> backStops;
    for (const BoardObject* at = sw; at != from; at = cameFrom[at].first) {
        back.push_back(cameFrom[at].second);
        backStops.push_back(at);
    }
    p.insert(p.end(), back.rbegin(), back.rend());
    s.insert(s.end(), backStops.rbegin(), backStops.rend());
    return true;
}

bool StickHand::step(SceneGame& game, int now, BotRun& run) {
    const BoardObject* selected = game.getSelectedSwitch();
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
    if (aiming && now >= startAt) {
        while (nextPush < pushes.size() && selected == stops[nextPush]) {
            ++nextPush;
        }
        const bool lost = nextPush < pushes.size() && nextPush > 0 &&
                          selected != stops[nextPush - 1] && selected != stops[nextPush];
        const bool ready = tapUntil < 0 && !awaiting && now >= seenAt;
        if (lost) {
            // The cursor went somewhere else: think again.
            aiming = false;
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
            aiming = false;
            run.toggles += 1;
            run.touches.emplace_back(game.getTick(),
                                     static_cast<int>(selected->position.y) * game.getWidth() +
                                         static_cast<int>(selected->position.x));
            return true;
        }
    }
    return false;
}

bool StickHand::readyToAim(int now) const {
    // The press is sampled at the end of its update and toggles in the next:
    // until then the board does not show it.
    return !aiming && (buttonAt < 0 || now >= buttonAt + 2);
}

bool StickHand::aim(SceneGame& game, const BoardObject* sw, int now) {
    if (!cursorPath(game, sw, pushes, stops)) {
        return false;
    }
    aiming = true;
    nextPush = 0;
    startAt = std::max(now + reactionTicks, buttonAt >= 0 ? buttonAt + pressTicks : now);
    return true;
}
