// SPDX-License-Identifier: MIT
#include "Envelope.h"

namespace soundgen {

Envelope::Envelope(double a, double d, double s, double r)
    : attack(a), decay(d), sustain(s), release(r) {}

double Envelope::held(double t) const {
    // A zero attack or decay skips its branch, so neither division sees a zero.
    if (t < attack) {
        return t / attack;
    }
    if (t < attack + decay) {
        return 1.0 - (1.0 - sustain) * (t - attack) / decay;
    }
    return sustain;
}

double Envelope::level(double t, double gate) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gate) {
        return held(t);
    }
    double fall = release > 0.0 ? 1.0 - (t - gate) / release : 0.0;
    // With the default attack, a gate of 0.0025 s closes at level 0.5 and the release falls from
    // there.
    return fall > 0.0 ? held(gate) * fall : 0.0;
}

} // namespace soundgen
