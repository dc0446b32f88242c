// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_LOWPASS_H
#define SOUNDGEN_LOWPASS_H

#include <cmath>

namespace soundgen {

// One-pole low-pass filter. A cutoff of 0 Hz or less lets everything through.
// Subtracting its output from its input gives the matching high-pass.
class LowPass {
public:
    LowPass(double cutoffHz, double sampleRate) { setCutoff(cutoffHz, sampleRate); }
    virtual ~LowPass() = default;

    void setCutoff(double cutoffHz, double sampleRate) {
        coefficient = cutoffHz > 0.0 ? 1.0 - std::exp(-2.0 * M_PI * cutoffHz / sampleRate) : 1.0;
    }
    float process(float x) {
        state += coefficient * (x - state);
        return static_cast<float>(state);
    }

private:
    double coefficient = 1.0;
    double state = 0.0;
};

} // namespace soundgen

#endif
