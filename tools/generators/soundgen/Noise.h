// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_NOISE_H
#define SOUNDGEN_NOISE_H

#include <cstdint>

namespace soundgen {

// White noise from a xorshift generator. The same seed always gives the same
// samples, which keeps the generated files identical from build to build.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    virtual ~Noise() = default;

    // Next sample, uniform in [-1, 1).
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

} // namespace soundgen

#endif
