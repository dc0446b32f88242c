// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_ENVELOPE_H
#define SOUNDGEN_ENVELOPE_H

namespace soundgen {

// Attack, decay, sustain, release. Times in seconds, levels from 0 to 1.
// The release starts from whatever level the note had reached when its gate
// closed, so a note shorter than attack + decay still fades out smoothly.
class Envelope {
public:
    Envelope() = default;
    Envelope(double attack, double decay, double sustain, double release);
    virtual ~Envelope() = default;

    // Level at t seconds after the note starts, for a gate held gate seconds.
    // Before the start and once the release is over the level is 0.
    double level(double t, double gate) const;
    // Seconds from the start until the level is back at 0.
    double length(double gate) const { return gate + release; }

    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;

private:
    double held(double t) const;
};

} // namespace soundgen

#endif
