// SPDX-License-Identifier: MIT
#include "Random.h"

#include <cstdint>

namespace tamo {

namespace {

// r[i] = r[i - 31] + r[i - 3] (mod 2^32), the output being r[i] >> 1; the
// ring keeps the last 34 words, enough for both taps.
const int kDegree = 31;
const int kSeparation = 3;
const int kRing = 34;

struct State {
    uint32_t ring[kRing];
    int next; // index of r[i] in the ring for the next i
};

State state;
unsigned long draws;
bool seeded;

uint32_t step() {
    const int i = state.next;
    const uint32_t value =
        state.ring[(i + kRing - kDegree) % kRing] + state.ring[(i + kRing - kSeparation) % kRing];
    state.ring[i] = value;
    state.next = (i + 1) % kRing;
    return value;
}

} // namespace

void srand(unsigned seed) {
    // glibc: a seed of 0 is taken as 1, the first 31 words come from the
    // Park-Miller "minimal standard" generator in Schrage's form on signed
    // 32-bit words, words 31 to 33 repeat words 0 to 2, and the first 310
    // outputs are thrown away.
    int32_t word = static_cast<int32_t>(seed == 0 ? 1u : seed);
    state.ring[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < kDegree; ++i) {
        const int32_t hi = word / 127773;
        const int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) {
            word += 2147483647;
        }
        state.ring[i] = static_cast<uint32_t>(word);
    }
    for (int i = kDegree; i < kRing; ++i) {
        state.ring[i] = state.ring[i - kDegree];
    }
    state.next = 0;
    for (int i = kRing; i < 344; ++i) {
        step();
    }
    seeded = true;
}

int rand() {
    // Like the C library, an unseeded generator runs as if seeded with 1.
    if (!seeded) {
        srand(1);
    }
    ++draws;
    return static_cast<int>(step() >> 1);
}

} // namespace tamo

extern "C" unsigned long cargotte_random_draws() {
    return tamo::draws;
}
