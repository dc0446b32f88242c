// SPDX-License-Identifier: MIT
#ifndef GAME_EFFECT_H
#define GAME_EFFECT_H

#include "Sprite.h"
#include "Vector2f.h"

// A picture that flies in screen space: a star on its way to the score, a
// life marker on its way to its place, or a life shadow that never moves.
// Positions in screen pixels, velocity in pixels per update, delay in
// updates. The sprite's image is borrowed from the ResourceManager.
class Effect {
public:
    Effect();
    virtual ~Effect();

    tamo::Vector2f position;
    tamo::Vector2f target;
    tamo::Vector2f velocity;
    int delay; // updates before it starts to home in
    bool isStar;
    tamo::Sprite sprite;
};

#endif
