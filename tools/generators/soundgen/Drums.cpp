// SPDX-License-Identifier: MIT
#include "Drums.h"

#include "LowPass.h"
#include "Noise.h"

#include <cmath>

namespace soundgen {

Signal kickDrum(std::uint32_t seed) {
    Signal out(secondsToSamples(0.22));
    Noise noise(seed);
    LowPass click(3000.0, SAMPLE_RATE);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // The pitch falls fast from a knock to a low boom.
        double hz = 45.0 + 110.0 * std::exp(-t / 0.025);
        // Phase is summed in cycles, one step per sample, because the pitch glides from 155 Hz
        // towards 45; multiplying the current hz by t would bend the glide.
        phase += hz / SAMPLE_RATE;
        double body = std::sin(2.0 * M_PI * phase) * std::exp(-t / 0.07);
        // The noise burst dies within a few milliseconds, leaving the sine body to ring alone.
        double knock = click.process(noise.next()) * std::exp(-t / 0.004);
        double attack = std::min(1.0, t / 0.001);
        out[i] = static_cast<float>(attack * (0.9 * body + 0.4 * knock));
    }
    // At 0.22 s the body has only decayed to about 4 percent, so a bare cut there could click.
    fadeEdges(out, 0.0, 0.02);
    return out;
}

Signal snareDrum(std::uint32_t seed) {
    Signal out(secondsToSamples(0.2));
    Noise noise(seed);
    LowPass tone(5000.0, SAMPLE_RATE);
    LowPass body(300.0, SAMPLE_RATE);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        float n = tone.process(noise.next());
        // Take the rumble out of the noise: a snare's rattle is bright.
        n -= body.process(n);
        phase += (180.0 + 40.0 * std::exp(-t / 0.01)) / SAMPLE_RATE;
        double drum = oscillate(Wave::Triangle, phase, 0.5) * std::exp(-t / 0.035);
        double attack = std::min(1.0, t / 0.001);
        out[i] = static_cast<float>(attack * (0.75 * n * std::exp(-t / 0.05) + 0.5 * drum));
    }
    fadeEdges(out, 0.0, 0.02);
    return out;
}

Signal hiHat(std::uint32_t seed, bool open) {
    double decay = open ? 0.09 : 0.018;
    // Five decay times bring the hit below 1 percent: 0.45 s open, 0.09 s closed.
    Signal out(secondsToSamples(decay * 5.0));
    Noise noise(seed);
    LowPass low(7000.0, SAMPLE_RATE);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // The sample is kept because the subtraction below needs the same value on both sides to
        // leave just the highs.
        float n = noise.next();
        float high = n - low.process(n);
        double attack = std::min(1.0, t / 0.0005);
        out[i] = static_cast<float>(attack * 0.6 * high * std::exp(-t / decay));
    }
    fadeEdges(out, 0.0, 0.01);
    return out;
}

} // namespace soundgen
