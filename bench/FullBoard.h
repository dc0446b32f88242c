// SPDX-License-Identifier: MIT
#ifndef BENCH_FULLBOARD_H
#define BENCH_FULLBOARD_H

#include <cstddef>

// The busiest full board the benchmarks measure: the shipped level with the
// most objects on its board, entered afresh with a crate on every free belt
// cell. Owns nothing; it drives the Application's "game" scene.
class FullBoard {
public:
    // Picks the level from levels/ of the working directory.
    void findBusiestLevel();
    // Enters the level and fills the board.
    void enter();
    // Whether the level has ended or lost a tenth of its crates, and is to be
    // entered again to keep the board full.
    bool wantsRefill() const;
    std::size_t crateCount() const;

    int level = 1;
    int objects = 0;        // board objects of that level
    std::size_t crates = 0; // crates on the board just after enter()
};

#endif
