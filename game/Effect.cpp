// SPDX-License-Identifier: MIT
#include "game/Effect.h"

// A new effect has no delay and is not a star.
Effect::Effect() : delay(0), isStar(false) {}

Effect::~Effect() {}
