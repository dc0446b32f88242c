// SPDX-License-Identifier: MIT
#include "CrateRoutes.h"

#include "BeltMap.h"
#include "game/SceneGame.h"

#include <algorithm>
#include <cmath>
#include <set>

CrateRoutes::CrateRoutes() {}

CrateRoutes::~CrateRoutes() {}

void CrateRoutes::clear() {
    lastSeen.clear();
    standingSince.clear();
}

void CrateRoutes::look(const SceneGame& game) {
    std::map<const BoardObject*, std::pair<float, float>> seen;
    for (const BoardObject* o : game.getObjects()) {
        if (o->kind != KIND_CRATE) {
            continue;
        }
        const std::pair<float, float> at(o->position.x, o->position.y);
        auto before = lastSeen.find(o);
        // Positions are compared exactly, so the slightest move restarts the clock. A crate first
        // seen at tick 100 and unmoved at 130 has then stood 30 ticks.
        if (before == lastSeen.end() || before->second != at) {
            standingSince[o] = game.getTick();
        }
        seen[o] = at;
    }
    for (auto it = standingSince.begin(); it != standingSince.end();) {
        // Taking the iterator that erase returns keeps the loop valid after a removal.
        it = seen.count(it->first) ? std::next(it) : standingSince.erase(it);
    }
    lastSeen = seen;
}

bool CrateRoutes::hasStood(const BoardObject* crate, int now, int ticks) const {
    auto since = standingSince.find(crate);
    return since != standingSince.end() && now - since->second >= ticks;
}

CrateRoutes::Queues CrateRoutes::arrivals(const SceneGame& game, const BeltMap& map, float gain,
                                          int standTicks) const {
    const float speed = game.getCrateSpeed();
    // Crates gain pace every tick; the arrival estimate counts that in.
    auto eta = [&](float distance) {
        // Solves distance = speed * t + gain * t * t / 2 for t. With speed 0.02 and distance 1
        // that is about 45 updates at gain 0.0001, against 50 at a steady speed. A gain near zero
        // would divide by almost nothing, so it takes the plain quotient.
        if (gain > 1e-9f) {
            return (std::sqrt(speed * speed + 2.0f * gain * distance) - speed) / gain;
        }
        return distance / speed;
    };

    Queues result;
    for (const BoardObject* o : game.getObjects()) {
        if (o->kind != KIND_CRATE || o->link == nullptr) {
            continue;
        }
        const BoardObject* cell = o->link;
        // Starts with what is left to the linked cell; each further cell adds 1.
        float distance = (cell->position - o->position).length();
        const bool standing = distance < 1e-4f && hasStood(o, game.getTick(), standTicks);
        std::set<const BoardObject*> met;
        for (int step = 0; step < 200 && eta(distance) < 6000.0f; ++step) {
            if (cell->kind == KIND_GATE) {
                break;
            }
            const int column = static_cast<int>(cell->position.x);
            const int row = static_cast<int>(cell->position.y);
            int exit = cell->direction % 4;
            if (cell->kind == KIND_CONVEYOR && cell->switchable) {
                // Meeting a switch again means the crate is circling, so the walk ends and each
                // crate queues at most once per switch.
                if (!met.insert(cell).second) {
                    break;
                }
                int cost[2];
                map.costsThroughSwitch(*cell, o->colour, cost);
                Arrival a;
                a.eta = eta(distance);
                a.crate = o;
                // Costs {7, 3} give 1, {3, 7} give 0, and a tie gives -1, also when neither way
                // reaches a gate.
                a.want = cost[1] < cost[0] ? 1 : cost[0] < cost[1] ? 0 : -1;
                // The test for -1 must come first, as 1 - a.want would then be 2, past the end of
                // cost.
                a.recovers = a.want < 0 || cost[1 - a.want] != BeltMap::UNREACHABLE;
                // Standing was measured against the linked cell, so it can hold only for the first
                // step.
                a.standing = step == 0 && standing;
                result[cell].push_back(a);
                const bool goes = a.want < 0 ? cell->state : a.want == 1;
                exit = BeltMap::turnOf(*cell, goes);
            }
            const BoardObject* next =
                map.at(column + directionStepX(exit), row + directionStepY(exit));
            // The belt ends here; arrivals already queued are kept.
            if (next == nullptr) {
                break;
            }
            cell = next;
            distance += 1.0f;
        }
    }
    // Queues were filled crate by crate, not in order of time.
    for (auto& entry : result) {
        std::sort(entry.second.begin(), entry.second.end(),
                  [](const Arrival& a, const Arrival& b) { return a.eta < b.eta; });
    }
    return result;
}
