// SPDX-License-Identifier: MIT
#include "Instrument.h"

#include "LowPass.h"

#include <cmath>

namespace soundgen {

Signal Instrument::render(double note, double gate) const {
    if (gate <= 0.0) {
        return {};
    }
    // The buffer covers the gate plus the release, so the note's fade isn't cut off.
    Signal out(secondsToSamples(envelope.length(gate)));
    LowPass filter(cutoff, SAMPLE_RATE);
    double phase = 0.0;
    double phase2 = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double pitch = note;
        if (slide != 0.0 && t < slideTime) {
            // The note starts slide semitones away and glides linearly to its own pitch; a
            // slideTime of 0 never gets here.
            pitch += slide * (1.0 - t / slideTime);
        }
        if (vibratoDepth > 0.0 && t > vibratoDelay) {
            // Vibrato deepens over 0.2 s, and its sine starts at zero, so the pitch doesn't jump
            // when it sets in.
            double depth = vibratoDepth * std::min(1.0, (t - vibratoDelay) / 0.2);
            pitch += depth * std::sin(2.0 * M_PI * vibratoRate * (t - vibratoDelay));
        }
        double hz = midiToHz(pitch);
        double step = hz / SAMPLE_RATE;
        float s = oscillate(wave, phase, duty, step);
        if (detune != 0.0) {
            double step2 = step * std::pow(2.0, detune / 12.0);
            // Halving the sum keeps two voices within the range of one.
            s = 0.5f * (s + oscillate(wave, phase2, duty, step2));
            phase2 += step2;
        }
        phase += step;
        out[i] = static_cast<float>(volume * envelope.level(t, gate)) * filter.process(s);
    }
    return out;
}

} // namespace soundgen
