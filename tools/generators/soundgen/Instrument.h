// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_INSTRUMENT_H
#define SOUNDGEN_INSTRUMENT_H

#include "Envelope.h"
#include "Signal.h"

namespace soundgen {

// How a pitched voice sounds: one oscillator through an envelope and a
// low-pass, with optional vibrato and a pitch slide at the start of each note.
struct Instrument {
    Wave wave = Wave::Square;
    double duty = 0.5;
    Envelope envelope;
    double volume = 0.5;
    double vibratoDepth = 0.0; // semitones
    double vibratoRate = 5.5;  // Hz
    double vibratoDelay = 0.2; // seconds before the vibrato sets in
    double slide = 0.0;        // semitones the note starts away from its pitch
    double slideTime = 0.03;   // seconds the slide takes
    double cutoff = 0.0;       // Hz; 0 leaves the oscillator unfiltered
    double detune = 0.0;       // semitones of a second, detuned oscillator; 0 for none

    // Renders one note of gate seconds (plus the release) at the given MIDI
    // pitch. The note starts at phase 0 from silence, so notes can be laid
    // anywhere without clicks. An empty signal for a gate of 0 or less.
    Signal render(double note, double gate) const;
};

} // namespace soundgen

#endif
