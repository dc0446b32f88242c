// SPDX-License-Identifier: MIT
#ifndef TESTS_CAREFULPLAYER_H
#define TESTS_CAREFULPLAYER_H

#include "game/BoardObject.h"
#include "game/SceneGame.h"

// The tests' careful player: it touches a switch only when a crate heads
// into it and would be sent the wrong way while the other way reaches a
// gate of its colour. Holds nothing; reads the scene it is given.
class CarefulPlayer {
public:
    // The switch to touch now, or null when every crate is on its way.
    static const BoardObject* choice(const SceneGame& g) {
        for (const BoardObject* o : g.getObjects()) {
            const BoardObject* s = o->link;
            if (o->kind != KIND_CRATE || s == nullptr || s->kind != KIND_CONVEYOR ||
                !s->switchable) {
                continue;
            }
            const int x = static_cast<int>(s->position.x);
            const int y = static_cast<int>(s->position.y);
            const int now = s->state ? (s->direction + 1) % 4 : (s->direction + 3) % 4;
            const int other = s->state ? (s->direction + 3) % 4 : (s->direction + 1) % 4;
            if (!reaches(g, x, y, now, o->colour) && reaches(g, x, y, other, o->colour)) {
                return s;
            }
        }
        return nullptr;
    }

    // Whether a crate travelling in `direction` out of (column, row) can reach
    // a gate of `colour`, given that every switch further on is set when the
    // crate gets there.
    static bool reaches(const SceneGame& g, int column, int row, int direction, int colour,
                        int depth = 0) {
        if (depth > 64) {
            return false;
        }
        const BoardObject* next =
            g.tileAt(column + directionStepX(direction), row + directionStepY(direction));
        if (next == nullptr) {
            return false;
        }
        const int x = static_cast<int>(next->position.x);
        const int y = static_cast<int>(next->position.y);
        if (next->kind == KIND_GATE) {
            return next->colour == colour;
        }
        if (next->kind == KIND_CONVEYOR && next->switchable) {
            return reaches(g, x, y, (next->direction + 1) % 4, colour, depth + 1) ||
                   reaches(g, x, y, (next->direction + 3) % 4, colour, depth + 1);
        }
        return reaches(g, x, y, next->direction, colour, depth + 1);
    }
};

#endif
