// SPDX-License-Identifier: MIT
#ifndef TAMO_RANDOM_H
#define TAMO_RANDOM_H

namespace tamo {

// The game's one source of chance: crate colours, truck start delays, star
// drift. It is glibc's rand() re-made (the additive feedback generator of
// random(3) with its default 128-byte state), so that a seed gives the same
// game on every C library: the browser's and other systems' differ from
// glibc's.
// One state for the whole program, like the C library's; single thread.
void srand(unsigned seed);
// 0 to 2^31 - 1, the same sequence as glibc's rand() after srand(seed).
int rand();

} // namespace tamo

// How many numbers the game has drawn so far: the replay's hooks read it to
// tell a delivery's value from the stars it drew.
extern "C" unsigned long cargotte_random_draws();

#endif
